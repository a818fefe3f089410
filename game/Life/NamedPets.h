#pragma once
// The pets other code knows by exact class name. They only exist by name, with the plain rules of
// their base, until the pets area gives them their behaviour; a real class replaces its line here.
#include <string>

#include "Model/Life/PetBase.h"

class NamedPetStandIn : public PetBase {
public:
    float Show() override { return 0; }
    bool OnCheckRemove() override { return true; }
    float OnRemove() override { return 0; }
    void OnInit() override {}
    std::string GetInfo() override { return {}; }
    float OnAction(Step) override { return 0; }
};

// A resumed run does not bring it back: it lives only while the bullet that made it runs.
class SawBladeScript : public NamedPetStandIn {};
