/*
 * Reads and writes the player's save records, and loads the balance tables and the translated
 * texts. A save goes as JSON through WriteSave to SaveFiles; a read comes back through ReadSave,
 * which supplies a default and sets damaged files aside, so a getter may write to the folder too.
 * A desktop table goes from DesktopLines to one of the Parse functions, whose row builder
 * WalkLines calls for each line; packaged lines take the same Parse functions with the mobile flag
 * set. Bad rows cost only themselves on the desktop, but end the parse on mobile.
 */
#include "Data/UserData.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "Common/GameRandom.h"
#include "Data/FileHelper.h"
#include "Data/JsonRecord.h"
#include "Data/NumberText.h"
#include "Data/SaveFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/services/Files.h"
#include "engine/services/Paths.h"
#include "engine/services/Text.h"
#include "engine/time/Routine.h"

// ---- save files ----------------------------------------------------------------------------------

namespace {

// Save files are named in the folder without the leading "/" of their fields.
std::string NameOf(const std::string& file) { return file.substr(1); }

// Gives no result: a failed save shows through SaveFiles::Failed and LastFailure, and later reads
// in this process still get the text. Inside a Transaction the text only waits for the commit.
template <class T> void WriteSave(const std::string& file, const T& record) {
    SaveFiles::Write(NameOf(file), FileHelper::SerializeObject(record));
}

// The reader of one save file. An unreadable file is kept aside before the default replaces it;
// a file with a field this version cannot read gives the rest of its record, and is kept aside too.
template <class T, class MakeDefault>
T ReadSave(const std::string& file, MakeDefault makeDefault, bool logPathAndError) {
    const std::string name = NameOf(file);
    if (logPathAndError) engine::Log::Info("process path:" + SaveFiles::Where(name));
    auto text = SaveFiles::Read(name);
    // Both tests are needed. No text from a file that exists means it could not be read, and that
    // must go to the handler below instead of being overwritten with the default as a first start
    // would do.
    if (!text && !SaveFiles::Exists(name)) {
        T record = makeDefault();
        WriteSave(file, record);
        return record;
    }
    try {
        // A file that is there but cannot be opened is the player's data all the same.
        if (!text) throw FileError("cannot open file: " + SaveFiles::Where(name));
        std::vector<std::string> bad;
        auto record = ReadRecordJsonLenient<T>(*text, bad);
        if (!record) return makeDefault();  // an empty file: the default, not written
        // The readable fields are kept. The cleaned record is written only once the original has
        // its new name; if that fails, the file stays as it was and the next read gives the same
        // warning.
        if (!bad.empty()) {
            std::string fields;
            for (const auto& f : bad) fields += (fields.empty() ? "" : ", ") + f;
            engine::Log::Warn("save " + SaveFiles::Where(name) + ": unreadable fields " + fields + " read as defaults");
            if (SaveFiles::MoveAside(name)) WriteSave(file, *record);
        }
        return std::move(*record);
    } catch (const std::exception&) {
        const std::string error = FileHelper::OpenError(SaveFiles::Where(name));
        if (logPathAndError) engine::Log::Error(error);
        T record = makeDefault();
        // MoveAside also refuses when this process does not hold the folder's lock, so a file in
        // use by another game is not replaced. The caller gets the default record either way.
        if (SaveFiles::MoveAside(name)) {
            WriteSave(file, record);
        } else {
            // Keeping the player's data matters more than writing the default over it.
            engine::Log::Error("unreadable save left in place: " + SaveFiles::Where(name));
        }
        return record;
    }
}

PlayingRecordModel NewPlayingRecord() {
    PlayingRecordModel record;
    record.GameRunning = false;
    return record;
}

CollectionModel NewCollection() { return CollectionModel{}; }

BattleSaveModel NewBattleSave() { return BattleSaveModel{}; }

// The platform's screen size; headless runs report a common desktop size.
std::pair<int, int> CurrentScreenSize() {
    return {engine::Screen::currentResolutionWidth(), engine::Screen::currentResolutionHeight()};
}

}  // namespace

// SaveFiles asks for this path on each use and reopens when it differs, which drops pending and
// held texts; the save folder should not change while saves are waiting.
std::string UserData::dirpath() { return engine::Paths::SaveFolder().string() + "/Processes"; }

PlayingRecordModel UserData::GetPlayingRecord() { return ReadSave<PlayingRecordModel>(RecordFile, NewPlayingRecord, false); }

void UserData::SavePlayingRecord(const PlayingRecordModel& record) {
    engine::Log::Info("save record:" + dirpath() + RecordFile);
    WriteSave(RecordFile, record);
}

ConfigModel UserData::GetConfig() {
    // The lambda picks the overload without arguments; the bare name of an overloaded function
    // would not tell the template which one is meant.
    ConfigModel config = ReadSave<ConfigModel>(ConfigFile, [] { return getDefualtConfig(); }, false);
    KeepInRange(config);  // in memory: the file follows with the next saved change
    return config;
}

// A newer version's or a damaged file's out-of-range setting reads as the nearest one this
// version has: an unknown language as not chosen yet (the language choice comes up again).
bool UserData::KeepInRange(ConfigModel& config) {
    const ConfigModel before = config;
    // Compared as a number, since a file can hold a value that matches none of the enumerators.
    const int language = static_cast<int>(config.Language);
    if (language < static_cast<int>(GameLanguage::None) || language > static_cast<int>(GameLanguage::English))
        config.Language = GameLanguage::None;
    // Moves a value to the nearer bound: with the range 0 to 3, 7 becomes 3 and -2 becomes 0.
    auto clamp = [](int& v, int lo, int hi) { v = v < lo ? lo : (v > hi ? hi : v); };
    clamp(config.LearnGame, 0, 1);
    clamp(config.AudioConfig, 0, 10);
    clamp(config.MusicConfig, 0, 10);
    clamp(config.SpeedConfig, 0, 3);
    clamp(config.FullScreen, 0, 1);
    clamp(config.ShowDmg, 0, 1);
    // Width and height are dropped together, so a bad one never stays paired with a good one:
    // 20000 by 1080 becomes 0 by 0. A side of exactly 16384 still passes.
    if (config.ScreenXSize < 0 || config.ScreenYSize < 0 || config.ScreenXSize > 16384 || config.ScreenYSize > 16384) {
        config.ScreenXSize = 0;
        config.ScreenYSize = 0;
    }
    return !(config == before);
}

void UserData::SaveConfig(const ConfigModel& config) { WriteSave(ConfigFile, config); }

GameProcessModel UserData::GetProcess() { return ReadSave<GameProcessModel>(ProcessFile, getDefaultGameProcess, true); }

void UserData::SaveProcess(const GameProcessModel& process) { WriteSave(ProcessFile, process); }

CollectionModel UserData::GetCollection() { return ReadSave<CollectionModel>(CollectionFile, NewCollection, false); }

void UserData::SaveCollection(const CollectionModel& collection) { WriteSave(CollectionFile, collection); }

BattleSaveModel UserData::GetBattleSave() { return ReadSave<BattleSaveModel>(BattleSaveFile, NewBattleSave, false); }

void UserData::SaveBattleSave(const BattleSaveModel& battleSave) { WriteSave(BattleSaveFile, battleSave); }

void UserData::SaveNewRun(const PlayingRecordModel& record, const GameProcessModel& process) {
    // Must be declared before the two saves: they only queue their texts, and its destructor
    // commits both at the closing brace. Without it, a kill between them could leave the record of
    // one run beside the process of another.
    SaveFiles::Transaction change;
    SavePlayingRecord(record);
    SaveProcess(process);
}

// The parts have to agree with each other: the selected player has a record, and the selected mode
// is both in the unlocked list and among that player's unlock records. A change of the starting
// player or mode has to be made in all of these places.
GameProcessModel UserData::getDefaultGameProcess() {
    GameProcessModel process;
    process.SelectPlayerKey = EnumName(PlayerEnum::LittleMagician);
    process.SelectModeKey = EnumName(GameModeEnum::NormalMode);
    process.UnlockedModeKey = {EnumName(GameModeEnum::NormalMode)};
    PlayerModeUnlockModel unlock;
    unlock.ModeKey = EnumName(GameModeEnum::NormalMode);
    unlock.CurrentModeLevel = 1;
    unlock.CurrentSelectModeLevel = 1;
    unlock.FinishAllLevel = false;
    PlayerRecordModel player;
    player.PlayerKey = EnumName(PlayerEnum::LittleMagician);
    player.Level = 1;
    player.Exp = 0;
    player.UnlockRecords = {unlock};
    process.PlayerRecords = {player};
    return process;
}

ConfigModel UserData::getDefualtConfig() {
    auto [w, h] = CurrentScreenSize();
    return getDefualtConfig(w, h);
}

// Takes the size as arguments, so the choice depends on nothing but the two numbers. Wide screens
// start full screen at their own size; others get a window picked by width.
ConfigModel UserData::getDefualtConfig(int w, int h) {
    engine::Log::Info("size:" + std::to_string(w) + "," + std::to_string(h));
    ConfigModel config;
    config.Language = GameLanguage::None;
    config.LearnGame = 0;
    config.AudioConfig = 10;
    config.MusicConfig = 10;
    config.ShowDmg = 1;
    config.SpeedConfig = 0;
    // The height is tested first, so a height of zero goes to the window branch without a
    // division. 1920 by 1080 gives about 1.78 and 2560 by 1600 gives 1.6, both full screen; 1600
    // by 1200 gives about 1.33 and a window.
    if (h > 0 && static_cast<double>(w) / static_cast<double>(h) >= 1.6) {
        config.FullScreen = 1;
        config.ScreenXSize = w;
        config.ScreenYSize = h;
    } else {
        config.FullScreen = 0;
        // The comparisons are strict, so each of these three windows is narrower than the screen.
        // A width of 1600 gives 1440 by 900; a width of exactly 1280 falls through to 1024 by 576.
        if (w > 1920) { config.ScreenXSize = 1920; config.ScreenYSize = 1080; }
        else if (w > 1440) { config.ScreenXSize = 1440; config.ScreenYSize = 900; }
        else if (w > 1280) { config.ScreenXSize = 1280; config.ScreenYSize = 800; }
        else { config.ScreenXSize = 1024; config.ScreenYSize = 576; }
    }
    return config;
}

// ---- balance data files ----------------------------------------------------------------------------

namespace {

// Throws instead of returning a substitute, because the exception is how a builder tells WalkLines
// that the row is bad. The column number counts from 0, in the call and in the message.
int IntColumn(const std::vector<std::string>& cols, std::size_t i) {
    if (i >= cols.size()) throw std::runtime_error("missing column " + std::to_string(i));
    auto v = ParseIntText(cols[i]);
    if (!v) throw std::runtime_error("not an integer: " + cols[i]);
    return *v;
}

double DecimalColumn(const std::vector<std::string>& cols, std::size_t i) {
    if (i >= cols.size()) throw std::runtime_error("missing column " + std::to_string(i));
    auto v = ParseDecimalText(cols[i]);
    if (!v) throw std::runtime_error("not a number: " + cols[i]);
    return *v;
}

// A rate column in ten-thousandths, as the float it is kept in; a value beyond a float makes the row bad.
float RateColumn(const std::vector<std::string>& cols, std::size_t i) {
    // Divided as a double and narrowed at the end: a column of 2500 gives 0.25, and 10000 gives 1.
    const double rate = DecimalColumn(cols, i) / 10000.0;
    // Converting a double beyond the float range is undefined in C++, so the check has to come
    // before the cast.
    if (std::fabs(rate) > std::numeric_limits<float>::max()) throw std::runtime_error("out of range: " + cols[i]);
    return static_cast<float>(rate);
}

// A row the game passes over on every road (a wrong column count, an unknown kind): the desktop
// road reports it with the bad lines, the packaged road skips it.
struct PassedOverRow : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks the rows of one file: desktop starts after the header of the files that have one and
// hands failures to badLines; mobile stops at the first failure. Empty lines hold no row.
template <class BuildRow>
void WalkLines(const std::vector<std::string>& lines, bool hasHeader, bool mobile, BuildRow buildRow,
               std::vector<std::string>* badLines) {
    // The index counts from 0 over the whole file, header and comment lines included, so "index:3"
    // in an error is the file's fourth line.
    for (std::size_t i = hasHeader ? 1 : 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == '#') continue;
        if (line.empty()) continue;
        try {
            // Each builder appends its row as its last step, after the columns it needs are
            // parsed, so a row that throws leaves nothing behind in the table.
            buildRow(engine::Split(line, ","));
        } catch (const PassedOverRow& e) {
            if (!mobile && badLines) badLines->push_back(line + " " + e.what());
        } catch (const std::exception& e) {
            // On mobile this leaves the Parse function by exception, so the caller gets no table
            // at all, not even the rows read so far. The original reason is replaced by the line's
            // index and content.
            if (mobile) throw std::runtime_error("index:" + std::to_string(i) + ",content:" + line);
            // With no list given, the row is dropped without a trace; callers that want a report
            // must pass one.
            if (badLines) badLines->push_back(line + " " + e.what());
        }
    }
}

// Cuts at "\n" only, so a file with "\r\n" endings keeps the "\r" at the end of each line. The
// number parsers allow it around the digits of a last column.
std::vector<std::string> MobileLines(const std::string& text) { return engine::Split(text, "\n"); }

std::string ReadPackagedText(const std::string& file) {
    // A packaged file that cannot be read gives an empty text, and so empty tables.
    auto text = engine::Files::ReadText(UserData::mobileCoreDirPath() + file);
    return text ? *text : std::string();
}

// Lines of a desktop file, or nothing when the folder or the file is missing.
std::optional<std::vector<std::string>> DesktopLines(const std::string& plainFile, const std::string& coreFile,
                                                     bool developMode) {
    // A missing folder, a missing file and a file of fewer than two lines give the same answer,
    // and the Get functions turn it into an empty table, not an error.
    if (!FileHelper::IsDirectoryExists(UserData::coreDirPath())) return std::nullopt;
    const std::string path = UserData::coreDirPath() + (developMode ? plainFile : coreFile);
    if (!FileHelper::IsFileExists(path)) return std::nullopt;
    // The flag picks the file and also tells GetLines which form to read, so path and flag have to
    // change together: the plain file with true, the core file with false.
    auto lines = FileHelper::GetLines(path, developMode);
    // A content tree read over a fallback one (the tests' over the game's) reads the fallback's
    // rows after its own, as it finds the fallback's templates.
    if (auto fallback = engine::Paths::FallbackContentRoot()) {
        const std::string more = fallback->string() + "/CoreData" + (developMode ? plainFile : coreFile);
        if (FileHelper::IsFileExists(more)) {
            auto extra = FileHelper::GetLines(more, developMode);
            if (!extra.empty()) lines.insert(lines.end(), extra.begin() + 1, extra.end());
        }
    }
    if (lines.size() <= 1) return std::nullopt;
    return lines;
}

}  // namespace

void CoordinatesModel::LoadCoordinateData(bool) {
    MonsterList.clear();
    BulletList.clear();
    SealList.clear();
}

std::string UserData::coreDirPath() { return engine::Paths::ContentRoot().string() + "/CoreData"; }

// The same folder as on the desktop; the two roads differ in how the files are read and in how
// strict the parse is.
std::string UserData::mobileCoreDirPath() { return coreDirPath(); }

std::vector<NormalDatabaseModel> UserData::ParseNormalDatabase(const std::vector<std::string>& lines, bool mobile,
                                                               std::vector<std::string>* badLines) {
    std::vector<NormalDatabaseModel> rows;
    WalkLines(
        lines, false, mobile,
        [&](const std::vector<std::string>& c) {
            // Extra columns are ignored here, unlike in the two other tables, which want exactly
            // five. A short row is a plain error, not a passed-over one, so it ends the parse on
            // mobile.
            if (c.size() < 9) throw std::runtime_error("a row needs 9 columns");
            NormalDatabaseModel row;
            // The fields do not follow the order of the columns: the wave index is in column 7,
            // between the rates and the level. Check the number passed, not the position of the
            // line, when changing this.
            row.WaveIndex = IntColumn(c, 7);
            row.XRate = IntColumn(c, 0);
            row.ExtraRate = IntColumn(c, 1);
            row.BasicHp = IntColumn(c, 2);
            row.BasicDamage = IntColumn(c, 3);
            row.Rare = RateColumn(c, 4);
            row.Epic = RateColumn(c, 5);
            row.Legendary = RateColumn(c, 6);
            row.Level = IntColumn(c, 8);
            rows.push_back(row);
        },
        badLines);  // the game drops bad rows; the content check reports them
    return rows;
}

CoordinatesModel UserData::ParseCoordinates(const std::vector<std::string>& lines, bool mobile,
                                            std::vector<std::string>* badLines) {
    CoordinatesModel model;
    WalkLines(
        lines, true, mobile,
        [&](const std::vector<std::string>& c) {
            // Checked before any column is read, so the direct uses of c[0] to c[4] below stay
            // within the row.
            if (c.size() != 5) throw PassedOverRow("a row needs 5 columns");
            CoordinateUnitModel unit;
            unit.TargetKey = c[1];
            unit.CoordinateValue = c[4];
            // The first column is compared as text, so it must be exactly "1", "2" or "3"; " 1"
            // with a space counts as an unknown target.
            if (c[0] == "1") {
                unit.CoordinateTarget = CoordinateTargetTypeEnum::Monster;
                // Column 2 is read only for monsters and column 3 only for seals. Text in a column
                // that the row's kind does not use is therefore no error.
                unit.CoordinateType = static_cast<CoordinateTypeEnum>(IntColumn(c, 2));
                model.MonsterList.push_back(unit);
            } else if (c[0] == "2") {
                unit.CoordinateTarget = CoordinateTargetTypeEnum::Bullet;
                model.BulletList.push_back(unit);
            } else if (c[0] == "3") {
                unit.CoordinateTarget = CoordinateTargetTypeEnum::Seal;
                unit.ElementType = static_cast<ElementTypeEnum>(IntColumn(c, 3));
                model.SealList.push_back(unit);
            } else {
                throw PassedOverRow("unknown target " + c[0]);
            }
        },
        badLines);
    return model;
}

ItemParamsModel UserData::ParseItemParams(const std::vector<std::string>& lines, bool mobile,
                                          std::vector<std::string>* badLines) {
    ItemParamsModel model;
    WalkLines(
        lines, true, mobile,
        [&](const std::vector<std::string>& c) {
            if (c.size() != 5) throw PassedOverRow("a row needs 5 columns");
            // Stays null only on the path that throws below, so the push_back at the end has a
            // list each time it is reached. The pointer is into the local model, which outlives
            // the walk.
            std::vector<ItemParamModel>* list = nullptr;
            ItemParamModel param;
            // Kinds 2 and 4 share the item type Bullet and differ only in the list they go to, so
            // the list, not ItemType, tells a base parameter from an upgrade.
            if (c[0] == "2") { list = &model.BulletParams; param.ItemType = ItemTypeEnum::Bullet; }
            else if (c[0] == "3") { list = &model.SealParams; param.ItemType = ItemTypeEnum::Remains; }
            else if (c[0] == "4") { list = &model.UpgradeBulletParams; param.ItemType = ItemTypeEnum::Bullet; }
            else throw PassedOverRow("unknown kind " + c[0]);
            param.ItemKey = c[1];
            param.ParamTag1 = IntColumn(c, 2);
            param.ParamTag2 = IntColumn(c, 3);
            param.ParamTag3 = IntColumn(c, 4);
            list->push_back(param);
        },
        badLines);
    return model;
}

std::vector<NormalDatabaseModel> UserData::GetNormalDatabase(bool developMode, std::vector<std::string>* badLines) {
    // The list of bad lines is handed on as it came: without one, bad rows vanish silently, while
    // the two other getters log them.
    auto lines = DesktopLines(NormalDatabasePath, NormalCoreDatabasePath, developMode);
    if (!lines) return {};
    return ParseNormalDatabase(*lines, false, badLines);
}

CoordinatesModel UserData::GetCoordinateData(bool developMode, std::vector<std::string>* badLines) {
    auto lines = DesktopLines(CoordinateDataPath, CoordinateCoreDataPath, developMode);
    if (!lines) return {};
    // A caller with its own list gets the bad rows there, and no log file is written.
    if (badLines) return ParseCoordinates(*lines, false, badLines);
    std::vector<std::string> bad;
    CoordinatesModel model = ParseCoordinates(*lines, false, &bad);
    if (!bad.empty()) {
        // A new name for each load, so reports do not overwrite each other. It lies in the save
        // folder but carries none of the marks by which recovery deletes temporaries.
        const std::string logPath = dirpath() + "/" + GameRandom::Cosmetic().NewGuid() + ".log";
        try {
            // The folder may not exist yet, as the tables can be loaded before any save has opened
            // it. A failure here is only logged, and the good rows are still returned.
            FileHelper::CreateDirectory(dirpath());
            FileHelper::SetData(logPath, bad);
        } catch (const std::exception&) {
            engine::Log::Error("write file: " + logPath + " error");
        }
    }
    return model;
}

ItemParamsModel UserData::GetItemParamData(bool developMode, std::vector<std::string>* badLines) {
    auto lines = DesktopLines(ParamDataPath, CoreParamDataPath, developMode);
    if (!lines) return {};
    if (badLines) return ParseItemParams(*lines, false, badLines);
    std::vector<std::string> bad;
    ItemParamsModel model = ParseItemParams(*lines, false, &bad);
    // Bad rows go to the game's log one by one, not to a file of their own as with the
    // coordinates.
    for (const auto& line : bad) engine::Log::Warn(line);
    return model;
}

// Rebuilds the core file of all three tables from their plain files, not only the normal database.
// A table edited in its plain file is seen by a load without developMode only after this has run.
void UserData::EncodeNormalDatabase() {
    const std::pair<const std::string*, const std::string*> files[] = {
        {&NormalDatabasePath, &NormalCoreDatabasePath},
        {&CoordinateDataPath, &CoordinateCoreDataPath},
        {&ParamDataPath, &CoreParamDataPath}};
    for (const auto& [plain, core] : files)
        FileHelper::TranslateLines(coreDirPath() + *core, FileHelper::GetLines(coreDirPath() + *plain, true));
}

// Gives raw lines with header and comments still in them; the Parse functions skip those. An
// unreadable file shows up as a table without rows, not as an error.
std::vector<std::string> UserData::PackagedLines(const std::string& file) {
    return MobileLines(ReadPackagedText(file));
}

// ---- text files ------------------------------------------------------------------------------------

std::map<std::string, std::string> UserData::GetLocal(const std::string& path) {
    std::map<std::string, std::string> contents;
    if (!FileHelper::IsFileExists(path)) return contents;
    // Declared outside the try, so the handler can name the last key that was read.
    std::string key;
    try {
        for (const auto& line : FileHelper::GetLines(path, true)) {
            if (!line.empty() && line[0] == '#') continue;
            auto parts = engine::Split(line, "|||");
            // Only lines with one separator count: "a|||b" is taken, while "a" and "a|||b|||c" are
            // passed over without a message.
            if (parts.size() != 2) continue;
            key = parts[0];
            // emplace does not overwrite, so a repeated key is noticed here. It costs the whole
            // file: the handler returns an empty map, not the entries read before it.
            if (!contents.emplace(parts[0], parts[1]).second)
                throw std::runtime_error("An item with the same key has already been added.");
        }
    } catch (const std::exception& e) {
        engine::Log::Error(path + "local Error:index" + key + "," + e.what());
        return {};
    }
    return contents;
}
