// The settings screen's cloud save: uploads and downloads through the store platform's cloud-save
// service, and the account deletion.
#include <memory>

#include "Battle/UI/MenuServices.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/SaveFiles.h"
#include "Data/UserData.h"
#include "Menu/CloudRecords.h"
#include "Menu/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/platform/StorePlatform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace {

const std::string kUploadDone = "上传完成";
const std::string kUploadError = "上传发生错误,";
const std::string kDownloadError = "下载存档出错：";

engine::CloudArchiveMetadata MetadataOf(const std::string& name) { return {name, name, name, 0}; }

std::filesystem::path FileOf(const ConfigManager::CloudArchiveRow& row) { return UserData::dirpath() + row.File; }

// The first archive of the list made for that row, found by its extra.
const engine::CloudArchive* FindArchive(const std::vector<engine::CloudArchive>& list, const std::string& name) {
    for (const auto& a : list)
        if (a.Extra == name) return &a;
    return nullptr;
}

// Updates the row's archive when the list has one, else makes it; done gets the platform's
// message, empty on success.
void Store(const std::vector<engine::CloudArchive>& list, const ConfigManager::CloudArchiveRow& row,
           std::function<void(const std::string&)> done) {
    auto answer = [done = std::move(done)](std::optional<engine::CloudArchive>, std::optional<engine::StoreError> error) {
        done(error ? error->message : std::string());
    };
    engine::StorePlatform& platform = engine::StorePlatform::Current();
    if (const engine::CloudArchive* found = FindArchive(list, row.Name))
        platform.UpdateArchive(found->Uuid, MetadataOf(row.Name), FileOf(row), "", std::move(answer));
    else
        platform.CreateArchive(MetadataOf(row.Name), FileOf(row), "", std::move(answer));
}

// What a downloaded archive becomes, once read and checked: the save it replaces.
struct Downloaded {
    std::function<void()> save;
    std::string why;  // empty when it can be saved
};

Downloaded ReadArchive(const std::string& extra, const std::string& text) {
    Downloaded d;
    if (extra == "RecordFile") {
        if (auto r = CloudRecords::ReadPlayingRecord(text, d.why)) d.save = [r = *r] { UserData::SavePlayingRecord(r); };
    } else if (extra == "ProcessFile") {
        if (auto r = CloudRecords::ReadProcess(text, d.why)) d.save = [r = *r] { UserData::SaveProcess(r); };
    } else if (extra == "CollectionFile") {
        if (auto r = CloudRecords::ReadCollection(text, d.why)) d.save = [r = *r] { UserData::SaveCollection(r); };
    } else if (extra == "BattleSaveFile") {
        if (auto r = CloudRecords::ReadBattleSave(text, d.why)) d.save = [r = *r] { UserData::SaveBattleSave(r); };
    }
    return d;
}

}  // namespace

// The uploads of one press of the upload button, which may overlap.
struct ConfigManager::UploadRun {
    int pending = 0;
    std::string errors;
};

const std::vector<ConfigManager::CloudArchiveRow>& ConfigManager::CloudArchiveRows() {
    static const std::vector<CloudArchiveRow> rows = {
        {"RecordFile", UserData::RecordFile, "正在上传战斗记录..."},
        {"ProcessFile", UserData::ProcessFile, "正在上传游戏进度..."},
        {"CollectionFile", UserData::CollectionFile, "正在上传收藏..."},
        {"BattleSaveFile", UserData::BattleSaveFile, "正在上传战绩..."},
    };
    return rows;
}

void ConfigManager::setInfo(const std::string& text) {
    if (info) info->text = text;
}

void ConfigManager::cloudSaveInit() {
    wire(btnUpload.get(), &ConfigManager::uploadClick);
    wire(btnDownload.get(), &ConfigManager::downloadRecord);
}

// ---- uploads ----------------------------------------------------------------------------------------

void ConfigManager::uploadSingle(size_t index, bool showInfo, std::shared_ptr<UploadRun> run) {
    const CloudArchiveRow& row = CloudArchiveRows()[index];
    if (showInfo) setInfo(row.UploadText);
    if (run) ++run->pending;
    engine::Ref<ConfigManager> self(this);
    // One answer, whether the list or the store failed: the error is shown and counted.
    auto finish = [self, run](const std::string& error) {
        if (run) {
            --run->pending;
            if (!error.empty()) run->errors += error;
        }
        if (self && !error.empty()) self->setInfo(kUploadError + error);
    };
    engine::StorePlatform::Current().ListArchives(
        [row, finish](std::vector<engine::CloudArchive> list, std::optional<engine::StoreError> error) {
            if (error) return finish(error->message);
            Store(list, row, finish);
        });
}

void ConfigManager::uploadNewRecord(bool) {
    if (!canOperate) return;
    canOperate = false;
    engine::StartRoutine(this, uploadSequence());
}

engine::Routine ConfigManager::uploadSequence() {
    auto run = std::make_shared<UploadRun>();
    for (size_t i = 0; i < CloudArchiveRows().size(); ++i) {
        uploadSingle(i, true, run);
        co_await engine::Seconds(kUploadSpacingSeconds);
    }
    // Done means all four arrived: an upload still on its way, or one that failed, is not "done".
    auto settled = [run] { return run->pending == 0; };
    co_await engine::Until(settled);
    setInfo(run->errors.empty() ? kUploadDone : kUploadError + run->errors);
    canOperate = true;
}

void ConfigManager::uploadRecord(bool showInfo) {
    if (!canOperate) return;
    canOperate = false;
    engine::StartRoutine(this, fullUpload(showInfo, true, std::make_shared<std::string>()));
}

engine::Routine ConfigManager::fullUpload(bool showInfo, bool releaseAtEnd, std::shared_ptr<std::string> errors) {
    canOperate = false;
    if (showInfo) setInfo("正在上传存档...");
    auto listed = std::make_shared<std::optional<std::vector<engine::CloudArchive>>>();
    engine::StorePlatform::Current().ListArchives(
        [listed, errors](std::vector<engine::CloudArchive> list, std::optional<engine::StoreError> error) {
            if (error) *errors += error->message;
            *listed = std::move(list);
        });
    auto hasList = [listed] { return listed->has_value(); };
    co_await engine::Until(hasList);
    // Without the list an archive could be made twice: nothing is stored then.
    if (errors->empty()) {
        for (const CloudArchiveRow& row : CloudArchiveRows()) {
            auto stored = std::make_shared<bool>(false);
            Store(**listed, row, [stored, errors](const std::string& error) {
                *errors += error;
                *stored = true;
            });
            auto done = [stored] { return *stored; };
            co_await engine::Until(done);
        }
    }
    setInfo(errors->empty() ? kUploadDone : kUploadError + *errors);
    if (releaseAtEnd) canOperate = true;
}

// ---- download ---------------------------------------------------------------------------------------

void ConfigManager::downloadRecord() {
    if (!canOperate) return;
    canOperate = false;
    engine::StartRoutine(this, download());
}

engine::Routine ConfigManager::download() {
    engine::StorePlatform& platform = engine::StorePlatform::Current();
    struct Listed {
        bool done = false;
        std::vector<engine::CloudArchive> list;
        std::optional<engine::StoreError> error;
    };
    auto listed = std::make_shared<Listed>();
    platform.ListArchives([listed](std::vector<engine::CloudArchive> list, std::optional<engine::StoreError> error) {
        *listed = {true, std::move(list), std::move(error)};
    });
    auto hasList = [listed] { return listed->done; };
    co_await engine::Until(hasList);
    if (listed->error) {
        setInfo(kDownloadError + listed->error->message);
        canOperate = true;
        co_return;
    }
    setInfo("正在下载存档...");
    bool failed = false;
    std::vector<std::function<void()>> saves;
    for (const engine::CloudArchive& archive : listed->list) {
        struct Data {
            bool done = false;
            std::optional<std::string> bytes;
            std::optional<engine::StoreError> error;
        };
        auto data = std::make_shared<Data>();
        engine::StorePlatform::Current().ArchiveData(
            archive.Uuid, archive.FileId, [data](std::optional<std::string> bytes, std::optional<engine::StoreError> error) {
                *data = {true, std::move(bytes), std::move(error)};
            });
        auto arrived = [data] { return data->done; };
        co_await engine::Until(arrived);
        if (data->error || !data->bytes) {
            setInfo(kDownloadError + (data->error ? data->error->message : std::string()));
            failed = true;
            continue;
        }
        // Checked before anything local is replaced, as a save file is read.
        Downloaded d = ReadArchive(archive.Extra, *data->bytes);
        if (!d.why.empty()) {
            engine::Log::Warn("cloud save: the archive " + archive.Extra + " is not used: " + d.why);
            setInfo(kDownloadError + d.why);
            failed = true;
            continue;
        }
        if (d.save) saves.push_back(std::move(d.save));
    }
    // The files change together; a later archive of the same kind wins, as it is saved last.
    if (!saves.empty()) {
        SaveFiles::Transaction change;
        for (const auto& save : saves) save();
    }
    // What was written is read back even after a failure, or the next save would write the old
    // progress over it.
    if (!failed || !saves.empty()) GameManager::Instance().ReloadMobileResource();
    if (!failed) setInfo("下载完成");
    canOperate = true;
}

// ---- account deletion -------------------------------------------------------------------------------

void ConfigManager::deleteAccount() {
    if (!canOperate) return;
    canOperate = false;
    engine::StartRoutine(this, finishDelete());
}

engine::Routine ConfigManager::finishDelete() {
    setInfo("DELETING ACCOUNT...");
    GameManager::Instance().DeleteAccount();
    const double started = engine::Time::timeAsDouble();
    auto errors = std::make_shared<std::string>();
    // The emptied files must reach the cloud before the account goes: a download would bring the
    // old progress back otherwise.
    co_await fullUpload(true, false, errors);
    if (!errors->empty()) {
        engine::Log::Warn("account deletion: the emptied saves did not reach the cloud; the account stays signed in");
        canOperate = true;
        co_return;
    }
    auto waited = [started] { return engine::Time::timeAsDouble() - started >= kDeleteLogoutSeconds; };
    co_await engine::Until(waited);
    engine::StorePlatform& platform = engine::StorePlatform::Current();
    platform.ExitCompliance();
    platform.LogOut();
    MenuServices::Jump(Global::Scene_TapLogin, true, false);
}
