// Writes the encrypted twins of the balance data files (CoreData1.dat, CoreCoordinate.dat,
// CoreParam.dat) from the plain files. Usage: EncodeNormalDatabase <content folder>
#include <exception>
#include <iostream>

#include "Data/UserData.h"
#include "engine/services/Paths.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: EncodeNormalDatabase <content folder>\n";
        return 2;
    }
    engine::Paths::SetContentRoot(argv[1]);
    try {
        UserData::EncodeNormalDatabase();
    } catch (const std::exception& e) {
        std::cerr << "EncodeNormalDatabase: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
