/*
 * Runs the CloudBackend client against a LocalServices server started for each test, covering
 * sign-up, log-in, saving a user, finding an object and losing a session. The client answers
 * through callbacks that arrive while the main thread is pumped, so the helpers wait in Await and
 * hand the result back as a plain value. Init imitates a restart by resetting the client, so a
 * user found afterwards comes from the session file on the device. Besides the answers, the tests
 * check what the server stored or was asked, and what the client wrote to log_.
 */
#include "engine/platform/CloudBackend.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "engine/services/Clock.h"
#include "engine/services/Files.h"
#include "engine/services/MainThread.h"
#include "support/EngineTest.h"
#include "support/LocalServices.h"

using namespace engine;

namespace {

// The client against the local services, as a game on one device would use it.
class CloudBackendTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CloudBackend::ResetForTests();
        services_ = std::make_unique<LocalServices>(TempDir() / "services");
        // GoogleTest skips the test body after a fatal failure in SetUp, so no test goes on
        // without a running server.
        ASSERT_TRUE(services_->Start()) << services_->error();
        Init();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the client is reset while the server it was set up
        // with is still there, and the base class goes last.
        CloudBackend::ResetForTests();
        services_.reset();
        EngineTest::TearDown();
    }
    // A new start of the game: the client forgets all but what it keeps on the device.
    void Init(std::string server = "") {
        CloudBackend::ResetForTests();
        // An empty server stands for the local one; a test passes another address to see how the
        // client treats it.
        CloudBackend::Instance().Initialize(
            {LocalServices::kAppId, LocalServices::kAppKey, server.empty() ? services_->Url() : server,
             services_->CaFile().string()});
        // The hook is set again on each start and appends to log_, which is not cleared in
        // between, so a check at the end of a test also covers the earlier starts.
        CloudBackend::Instance().SetLogHook([this](CloudLogLevel, const std::string& m) { log_ += m + "\n"; });
    }
    // Pumps the main thread until the answer came.
    template <class Start>
    void Await(Start start) {
        // Waits at most ten seconds, by a clock that does not jump when the system time is
        // changed. The ASSERT at the end returns from Await alone, not from the calling test: a
        // helper that timed out still returns, with its answer left at the default.
        bool done = false;
        start([&] { done = true; });
        const double until = Clock::MonotonicSeconds() + 10;
        while (!done && Clock::MonotonicSeconds() < until) {
            MainThread::Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done) << "no answer";
    }
    // Two empty members together mean that nobody is signed in; an empty user with an error text
    // means that the request failed.
    struct UserAnswer {
        std::optional<CloudUser> user;
        std::string error;
    };
    UserAnswer LogIn(const std::string& email, const std::string& password) {
        UserAnswer a;
        Await([&](auto finish) {
            // finish is captured by copy because it is a parameter of the outer lambda, which has
            // returned by the time the answer arrives. The answer itself can be captured by
            // reference, since Await keeps this function on the stack meanwhile.
            CloudBackend::Instance().LogIn(email, password, [&a, finish](std::optional<CloudUser> u, const std::string& e) {
                a = {std::move(u), e};
                finish();
            });
        });
        return a;
    }
    UserAnswer Current() {
        UserAnswer a;
        Await([&](auto finish) {
            CloudBackend::Instance().CurrentUser([&a, finish](std::optional<CloudUser> u, const std::string& e) {
                a = {std::move(u), e};
                finish();
            });
        });
        return a;
    }
    std::unique_ptr<LocalServices> services_;
    std::string log_;
};

}  // namespace

TEST_F(CloudBackendTest, ASignedUpUserStaysSignedInAcrossStartsUntilLoggedOut) {
    EXPECT_FALSE(Current().user) << "nobody yet";
    UserAnswer signedUp;
    Await([&](auto finish) {
        CloudBackend::Instance().SignUp("new@example.test", "pa55word", "new@example.test",
                                        [&, finish](std::optional<CloudUser> u, const std::string& e) {
                                            signedUp = {std::move(u), e};
                                            finish();
                                        });
    });
    ASSERT_TRUE(signedUp.user) << signedUp.error;
    EXPECT_EQ(signedUp.user->email, "new@example.test");

    Init();  // the next start
    UserAnswer again = Current();
    ASSERT_TRUE(again.user) << again.error;
    EXPECT_EQ(again.user->objectId, signedUp.user->objectId);

    // The device keeps the session alone, readable by its owner only.
    const auto kept = Files::ReadText(CloudBackend::SessionFile());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->find("pa55word"), std::string::npos);
    EXPECT_EQ(kept->find("new@example.test"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(CloudBackend::SessionFile().c_str(), &st), 0);
    // 077 masks the permission bits of group and others: mode 0600 gives 0 and passes, while 0644
    // gives 044 and fails.
    EXPECT_EQ(st.st_mode & 077, 0u);

    // The restart after the log-out shows that the session is gone from the device as well, not
    // just from the client's memory.
    CloudBackend::Instance().LogOut();
    Init();
    EXPECT_FALSE(Current().user);
    EXPECT_EQ(log_.find("pa55word"), std::string::npos) << log_;
    EXPECT_EQ(log_.find("new@example.test"), std::string::npos) << log_;
}

TEST_F(CloudBackendTest, LogInReadsTheUsersCustomFieldsAndSavingWritesWhatChanged) {
    // Field values are given as JSON text, so true is a boolean here and 7 a number, neither of
    // them a string.
    services_->AddUser("card@example.test", "secret", {{"HasCard", "true"}, {"Level", "7"}});
    EXPECT_FALSE(LogIn("card@example.test", "wrong").user);
    EXPECT_FALSE(Current().user) << "a refused log-in signs nobody in";

    UserAnswer in = LogIn("card@example.test", "secret");
    ASSERT_TRUE(in.user) << in.error;
    EXPECT_TRUE(in.user->fields.IsTrue("HasCard"));
    EXPECT_EQ(in.user->fields.Text("HasCard"), "true");
    EXPECT_EQ(in.user->fields.Text("Level"), "7");
    // A field the user does not have reads as nullopt, which keeps it apart from an empty text.
    // IsTrue is just as strict: the number 7 does not count as true.
    EXPECT_EQ(in.user->fields.Text("CardNum"), std::nullopt);
    EXPECT_FALSE(in.user->fields.IsTrue("Level"));

    CloudUser user = *in.user;
    user.fields.SetText("CardNum", "110101200001011234");
    user.fields.SetBool("HasCard", false);
    // Success is an empty error, so the variable starts with a text; otherwise an answer that
    // never came would look like a successful save.
    std::string error = "not answered";
    Await([&](auto finish) {
        CloudBackend::Instance().SaveUser(user, [&, finish](const std::string& e) {
            error = e;
            finish();
        });
    });
    EXPECT_EQ(error, "");
    // UserField returns JSON text, so the inner quotes prove that the digits were stored as a
    // string and not as a number. HasCard comes back without quotes, as a real boolean.
    EXPECT_EQ(services_->UserField("card@example.test", "CardNum"), "\"110101200001011234\"");
    EXPECT_EQ(services_->UserField("card@example.test", "HasCard"), "false");
    EXPECT_EQ(services_->UserField("card@example.test", "Level"), "7");
    EXPECT_EQ(log_.find("110101200001011234"), std::string::npos) << log_;
}

TEST_F(CloudBackendTest, TheFirstObjectOfAClassIsFoundByOneField) {
    // Stores a record for the first address alone. The second address in the loop therefore has no
    // match, which must give an empty result and an empty error.
    services_->SetRecord("a@example.test", "{\"GameCrystal\": 5}", std::nullopt, std::nullopt);
    for (const char* email : {"a@example.test", "b@example.test"}) {
        SCOPED_TRACE(email);
        std::optional<CloudObject> found;
        std::string error = "not answered";
        Await([&](auto finish) {
            CloudBackend::Instance().QueryFirst("Record", "UserName", email,
                                                [&, finish](std::optional<CloudObject> o, const std::string& e) {
                                                    found = std::move(o);
                                                    error = e;
                                                    finish();
                                                });
        });
        EXPECT_EQ(error, "");
        EXPECT_EQ(found.has_value(), std::string(email) == "a@example.test");
        if (found) {
            // The stored value is itself JSON, yet it comes back as the same plain text, not
            // parsed into fields.
            EXPECT_EQ(found->fields.Text("GameProcessModel"), "{\"GameCrystal\": 5}");
            EXPECT_EQ(found->fields.Text("PlayingRecordModel"), std::nullopt);
        }
    }
    const auto requests = services_->Requests();
    ASSERT_FALSE(requests.empty());
    // The last request belongs to the second address. The condition must reach the server as a
    // JSON object with the field name as key.
    EXPECT_NE(requests.back().query.find("where={\"UserName\":\"b@example.test\"}"), std::string::npos)
        << requests.back().query;
}

TEST_F(CloudBackendTest, ASessionTheServerEndedIsForgottenAndNoUserIsCurrent) {
    services_->AddUser("a@example.test", "secret");
    ASSERT_TRUE(LogIn("a@example.test", "secret").user);
    // The server drops the session while the device still has its file. The next question must end
    // with no user, no error and the file removed.
    services_->EndSessions();
    UserAnswer now = Current();
    EXPECT_FALSE(now.user);
    EXPECT_EQ(now.error, "");
    EXPECT_FALSE(Files::Exists(CloudBackend::SessionFile()));

    // A server that does not answer is an error, not "nobody": the session is kept for later.
    ASSERT_TRUE(LogIn("a@example.test", "secret").user);
    // The body's error text, not the status 503, is what the caller gets to see.
    services_->FailNext("/v1/users/me", 503, "{\"code\": 1, \"error\": \"down for a while\"}");
    now = Current();
    EXPECT_FALSE(now.user);
    EXPECT_EQ(now.error, "down for a while");
    EXPECT_TRUE(Files::Exists(CloudBackend::SessionFile()));
}

TEST_F(CloudBackendTest, NothingIsSentBeforeTheSetUpOrToAnAddressThatIsNotHttps) {
    services_->AddUser("a@example.test", "secret");
    // Cuts the five characters of "https" off the server's address and puts "http" in front, so
    // host and port stay those of the running server.
    const std::string plain = "http" + services_->Url().substr(5);
    for (const std::string& server : {std::string("unset"), plain}) {
        SCOPED_TRACE(server);
        // "unset" is a marker, not an address: it takes back the set-up made in SetUp, so the
        // log-in meets a client that was not initialized.
        if (server == "unset") CloudBackend::ResetForTests();
        else Init(server);
        UserAnswer a = LogIn("a@example.test", "secret");
        EXPECT_FALSE(a.user);
        EXPECT_FALSE(a.error.empty());
    }
    // The account exists and the password is right, so the refusals come from the client itself;
    // the server's empty request list confirms it for both passes.
    EXPECT_TRUE(services_->Requests().empty());
}
