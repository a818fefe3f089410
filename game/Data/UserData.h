#pragma once
// The only reader and writer of the save files, the balance data files and the text files.
// A missing, empty or unreadable save never stops the game: it yields the file's default.
// Saves go through SaveFiles: a change that spans files is made inside one
// SaveFiles::Transaction, and a failed save is reported there (and held in memory).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Data/Model/BalanceModels.h"
#include "Data/Model/SaveModels.h"

namespace engine { class Component; }

class UserData {
public:
    // ---- save files (under the save folder) ----
    static std::string dirpath();  // <save folder>/Processes
    static inline const std::string RecordFile = "/main1.mm";
    static inline const std::string ConfigFile = "/main2.mm";
    static inline const std::string ProcessFile = "/main3.mm";
    static inline const std::string CollectionFile = "/main4.mm";
    static inline const std::string BattleSaveFile = "/main5.mm";

    static PlayingRecordModel GetPlayingRecord();
    static void SavePlayingRecord(const PlayingRecordModel& record);
    static ConfigModel GetConfig();
    static void SaveConfig(const ConfigModel& config);
    static GameProcessModel GetProcess();
    static void SaveProcess(const GameProcessModel& process);
    static CollectionModel GetCollection();
    static void SaveCollection(const CollectionModel& collection);
    static BattleSaveModel GetBattleSave();
    static void SaveBattleSave(const BattleSaveModel& battleSave);
    // The run set-up's save: the new run record and the progress, as one change.
    static void SaveNewRun(const PlayingRecordModel& record, const GameProcessModel& process);

    // Brings settings a newer version or a damaged file left out of range back into range; true
    // when anything changed.
    static bool KeepInRange(ConfigModel& config);

    static GameProcessModel getDefaultGameProcess();
    // Default settings for the current screen; the second form for a given screen size.
    static ConfigModel getDefualtConfig();
    static ConfigModel getDefualtConfig(int screenWidth, int screenHeight);

    // ---- balance data files (under the content root) ----
    static std::string coreDirPath();        // <content root>/CoreData
    static std::string mobileCoreDirPath();  // the packaged copy: the same folder of the content root
    static inline const std::string NormalDatabasePath = "/Data1.dat";
    static inline const std::string NormalCoreDatabasePath = "/CoreData1.dat";
    static inline const std::string CoordinateDataPath = "/Coordinate.dat";
    static inline const std::string CoordinateCoreDataPath = "/CoreCoordinate.dat";
    static inline const std::string ParamDataPath = "/Param.dat";
    static inline const std::string CoreParamDataPath = "/CoreParam.dat";

    // Desktop readers: developMode reads the plain file, otherwise its encrypted twin. A twin
    // that does not decrypt throws FileError("open file: <path> error"). Rows that cannot be read
    // are dropped: given badLines, they are collected there ("<line> <why>"); otherwise the
    // coordinates write them to a log under the save folder and the parameters log warnings.
    static std::vector<NormalDatabaseModel> GetNormalDatabase(bool developMode, std::vector<std::string>* badLines = nullptr);
    static CoordinatesModel GetCoordinateData(bool developMode, std::vector<std::string>* badLines = nullptr);
    static ItemParamsModel GetItemParamData(bool developMode, std::vector<std::string>* badLines = nullptr);

    // Mobile: the lines of a packaged plain file (GameManager::MobileLoadParam reads the three);
    // a file that cannot be read gives none.
    static std::vector<std::string> PackagedLines(const std::string& file);

    // Writes the encrypted twins of the three plain files (the release tool; the game never calls it).
    static void EncodeNormalDatabase();

    // Row builders over the lines of one file. mobile = the packaged road: no header rule for
    // one-line files, empty lines skipped, a bad line throws "index:<n>,content:<line>".
    // badLines collects "<line> <error>" of desktop lines that fail: a bad number, a wrong column
    // count, an unknown kind or target.
    static std::vector<NormalDatabaseModel> ParseNormalDatabase(const std::vector<std::string>& lines, bool mobile,
                                                                std::vector<std::string>* badLines = nullptr);
    static CoordinatesModel ParseCoordinates(const std::vector<std::string>& lines, bool mobile,
                                             std::vector<std::string>* badLines = nullptr);
    static ItemParamsModel ParseItemParams(const std::vector<std::string>& lines, bool mobile,
                                           std::vector<std::string>* badLines = nullptr);

    // ---- text files ----
    // Key to text of one language file; an empty map when the file is missing or holds a
    // duplicate key (the error is logged).
    static std::map<std::string, std::string> GetLocal(const std::string& path);
};
