/*
 * Checks how the buddy's death is kept outside the scene: as an entry Dead in the key-value store
 * and as two empty marker files in the data folder. The tests leave these marks through
 * DeathHandler or by hand, ask whether death is marked, clear the marks and then look at the store
 * and the disk themselves. Apart from the marks stands the flag a placed handler carries for the
 * current run, which the tests set with SetDead. The fixture gives its tests a fresh scene and
 * data folder, so each of them starts unmarked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "buddy/DeathHandler.h"
#include "engine/diag/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FaultyVfs.h"
#include "engine/storage/KeyValueStore.h"
#include "support/EngineFixture.h"
#include "support/TempDataFolder.h"

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::GameObject;
using engine::KeyValueStore;

namespace {

// A fresh scene and a fresh data folder under the system's temporary folder.
class DeathHandlerTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base comes up first and goes down last, so the data folder lives wholly within the
        // engine fixture's life.
        EngineFixture::SetUp();
        data = std::make_unique<TempDataFolder>();
        root = data->Root();
        folder = data->Folder();
    }
    void TearDown() override {
        data.reset();
        EngineFixture::TearDown();
    }

    static KeyValueStore& Store() { return KeyValueStore::Instance(); }
    fs::path DataFile() const { return folder / "RuntimeInitialize.txt"; }
    // Both file names are spelled out here instead of asked of DeathHandler, so a renamed marker
    // file fails the tests.
    fs::path PersistentFile() const { return folder / "Player-prev (1).txt"; }

    // The scene owns the component: the returned pointer dangles once its object is destroyed or
    // another scene is loaded.
    DeathHandler* PlaceHandler() {
        return GameObject::Create("Death Handler")->AddComponent<DeathHandler>();
    }

    std::unique_ptr<TempDataFolder> data;
    fs::path root, folder;
};

} // namespace

TEST_F(DeathHandlerTest, MarkerFilesLieInTheDataFolder) {
    EXPECT_EQ(DeathHandler::DataFilePath(), DataFile());
    EXPECT_EQ(DeathHandler::PersistentDataFilePath(), PersistentFile());
}

TEST_F(DeathHandlerTest, MarkAsDeadWritesTheEntryThenBothEmptyFiles) {
    std::vector<std::string> writes;
    const int listener = engine::Trace::AddListener([&](std::string_view event, const std::string& line) {
        // Cutting at the "event" key drops whatever stands before it, so the checks below see the
        // event's kind and its own fields.
        if (event == "kv" || event == "file") writes.push_back(line.substr(line.find("\"event\"")));
    });
    // A file left with content is replaced by an empty one.
    std::ofstream(DataFile()) << "leftover";

    ASSERT_TRUE(DeathHandler::MarkAsDead());
    // Removed before the second marking, so that the count of three covers one call; the lambda
    // also refers to the local vector.
    engine::Trace::RemoveListener(listener);

    EXPECT_EQ(Store().GetInt("Dead"), 1);
    ASSERT_TRUE(fs::is_regular_file(DataFile()));
    ASSERT_TRUE(fs::is_regular_file(PersistentFile()));
    EXPECT_EQ(fs::file_size(DataFile()), 0u);
    EXPECT_EQ(fs::file_size(PersistentFile()), 0u);
    // Three writes in a fixed order: the store's entry, then the data file, then the persistent
    // file. A further store or file event during the marking would break the count.
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_NE(writes[0].find("\"kv\""), std::string::npos);
    EXPECT_NE(writes[0].find("\"Dead\""), std::string::npos);
    EXPECT_NE(writes[1].find("RuntimeInitialize.txt"), std::string::npos);
    EXPECT_NE(writes[2].find("Player-prev (1).txt"), std::string::npos);

    // Marking again leaves the same three marks.
    ASSERT_TRUE(DeathHandler::MarkAsDead());
    EXPECT_EQ(Store().GetInt("Dead"), 1);
    EXPECT_EQ(fs::file_size(DataFile()), 0u);
    EXPECT_EQ(fs::file_size(PersistentFile()), 0u);
    EXPECT_TRUE(DeathHandler::DeathIsMarked());
}

TEST_F(DeathHandlerTest, AnyOneMarkAloneMeansDeath) {
    struct Case {
        const char* what;
        std::function<void()> leave;
        bool marked;
    };
    // Just the number 1 counts as the entry's mark: 0, 2, -1 and the string "1" do not, while the
    // float 1.0 does. Either file is enough by itself, with no entry in the store.
    const std::vector<Case> cases = {
        {"nothing", [] {}, false},
        {"entry Dead = 1", [] { Store().SetInt("Dead", 1); }, true},
        {"data file", [] { DataFolder::CreateEmpty("RuntimeInitialize.txt"); }, true},
        {"persistent data file", [] { DataFolder::CreateEmpty("Player-prev (1).txt"); }, true},
        {"entry Dead = 0", [] { Store().SetInt("Dead", 0); }, false},
        {"entry Dead = 2", [] { Store().SetInt("Dead", 2); }, false},
        {"entry Dead = -1", [] { Store().SetInt("Dead", -1); }, false},
        {"entry Dead = \"1\"", [] { Store().SetString("Dead", "1"); }, false},
        {"entry Dead = 1.0", [] { Store().SetFloat("Dead", 1.0f); }, true},
        {"other entries only", [] { Store().SetInt("Holiday", 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, marks would pile up from case to case: the entry left by the second case
        // would make both file cases pass whatever the files did.
        ASSERT_TRUE(DeathHandler::ClearDeathMarks());
        c.leave();
        EXPECT_EQ(DeathHandler::DeathIsMarked(), c.marked);
    }
}

TEST_F(DeathHandlerTest, ClearingRemovesEveryMarkAndEveryEntry) {
    DeathHandler* handler = PlaceHandler();
    handler->SetDead(true);
    ASSERT_TRUE(DeathHandler::MarkAsDead());
    // Two entries that have nothing to do with death, one a number and one a string, show that the
    // clear empties the whole store and not just the key Dead.
    Store().SetInt("Holiday", 1);
    Store().SetString("Language", "en");

    ASSERT_TRUE(DeathHandler::ClearDeathMarks());
    EXPECT_FALSE(fs::exists(DataFile()));
    EXPECT_FALSE(fs::exists(PersistentFile()));
    EXPECT_FALSE(Store().HasKey("Dead"));
    EXPECT_FALSE(Store().HasKey("Holiday"));
    EXPECT_FALSE(Store().HasKey("Language"));
    EXPECT_FALSE(DeathHandler::DeathIsMarked());
    // The flag of this run is not the handler's marks.
    EXPECT_TRUE(handler->Dead());

    // Nothing left to clear is no error.
    EXPECT_TRUE(DeathHandler::ClearDeathMarks());
}

TEST_F(DeathHandlerTest, ClearingRemovesEachPartialSetOfMarks) {
    // A rebirth after only some marks survived (a file removed by hand, say) still clears them.
    const std::vector<std::vector<int>> sets = {{0}, {1}, {2}, {0, 1}, {1, 2}, {0, 2}};
    for (const auto& set : sets) {
        for (int mark : set) {
            // Mark 0 is the store's entry, 1 the data file and 2 the persistent file. The full set
            // is left to the test above.
            if (mark == 0) Store().SetInt("Dead", 1);
            if (mark == 1) DataFolder::CreateEmpty("RuntimeInitialize.txt");
            if (mark == 2) DataFolder::CreateEmpty("Player-prev (1).txt");
        }
        // Proves that the set left something; otherwise the clear below could pass without doing
        // anything.
        ASSERT_TRUE(DeathHandler::DeathIsMarked());
        ASSERT_TRUE(DeathHandler::ClearDeathMarks());
        EXPECT_FALSE(DeathHandler::DeathIsMarked());
    }
}

TEST_F(DeathHandlerTest, AFailedClearKeepsTheDeathAndSaysSo) {
    // A folder in the marker's place cannot be unlinked: the store is kept as it is.
    ASSERT_TRUE(DeathHandler::MarkAsDead());
    // An unrelated entry, to tell an untouched store from one that was erased and then given Dead
    // again.
    Store().SetInt("Holiday", 1);
    fs::remove(DataFile());
    fs::create_directory(DataFile());
    // With a file inside, the folder also withstands a removal that would accept an empty folder.
    std::ofstream(DataFile() / "inside") << "x";
    {
        LogCapture log;
        EXPECT_FALSE(DeathHandler::ClearDeathMarks());
        // First the cause, then the notice that the clear as a whole failed.
        ASSERT_EQ(log.errors.size(), 2u);
        // The system's own words for the cause.
#ifdef _WIN32
        EXPECT_NE(log.errors[0].find("denied"), std::string::npos) << log.errors[0];
#else
        EXPECT_NE(log.errors[0].find("Is a directory"), std::string::npos) << log.errors[0];
#endif
        EXPECT_NE(log.errors[1].find(DeathHandler::CLEAR_FAILED_NOTICE), std::string::npos) << log.errors[1];
    }
    // One stuck file does not spare the other, but it does keep the store from being erased. The
    // entry Dead = 1 that remains is enough to keep the death marked.
    EXPECT_FALSE(fs::exists(PersistentFile()));
    EXPECT_TRUE(fs::exists(DataFile() / "inside"));
    EXPECT_EQ(Store().GetInt("Dead"), 1);
    EXPECT_EQ(Store().GetInt("Holiday"), 1);
    EXPECT_TRUE(DeathHandler::DeathIsMarked());

    // Both files gone but the store cannot be erased (a full disk): the same notice.
    fs::remove_all(DataFile());
    // SQLite ties a connection to its VFS on opening, so the store has to be closed before the
    // faulty disk can take effect.
    KeyValueStore::CloseInstance();
    {
        FaultyVfs disk;
        disk.failWrites = SQLITE_FULL;
        LogCapture log;
        EXPECT_FALSE(DeathHandler::ClearDeathMarks());
        // The number of errors is left open here; what matters is that the notice comes last.
        ASSERT_FALSE(log.errors.empty());
        EXPECT_NE(log.errors.back().find(DeathHandler::CLEAR_FAILED_NOTICE), std::string::npos) << log.errors.back();
        // Closed while the faulty disk still exists, as a connection must not outlive its VFS. The
        // checks below then read the entry from the file again, not from an earlier connection.
        KeyValueStore::CloseInstance();
    }
    EXPECT_EQ(Store().GetInt("Dead"), 1);
    EXPECT_TRUE(DeathHandler::DeathIsMarked());
}

TEST_F(DeathHandlerTest, NoHandlerMeansNotDead) {
    EXPECT_EQ(DeathHandler::Instance(), nullptr);
    EXPECT_FALSE(DeathHandler::IsDead());
    // Marks alone do not make this run's buddy dead: the start-up choice does that.
    ASSERT_TRUE(DeathHandler::MarkAsDead());
    EXPECT_FALSE(DeathHandler::IsDead());

    // The marks from above are still there, yet a newly placed handler starts out alive until
    // SetDead is called.
    DeathHandler* handler = PlaceHandler();
    EXPECT_FALSE(handler->Dead());
    EXPECT_FALSE(DeathHandler::IsDead());
    handler->SetDead(true);
    EXPECT_TRUE(DeathHandler::IsDead());

    GameObject::DestroyImmediate(&handler->gameObject());
    EXPECT_FALSE(DeathHandler::IsDead());
}

TEST_F(DeathHandlerTest, ClearWorksAfterTheHandlersSceneIsReloaded) {
    DeathHandler* handler = PlaceHandler();
    ASSERT_EQ(DeathHandler::Instance(), handler);
    handler->SetDead(true);
    ASSERT_TRUE(handler->MarkAsDead());
    Step();

    // From here on the old handler pointer is dead, so the rest goes through the static functions.
    // The flag went with the scene, while the marks outlast it and can be cleared without a
    // handler.
    engine::SceneManager::LoadSceneNow("Test");
    ASSERT_EQ(DeathHandler::Instance(), nullptr);
    EXPECT_FALSE(DeathHandler::IsDead());
    EXPECT_TRUE(DeathHandler::DeathIsMarked());

    ASSERT_TRUE(DeathHandler::ClearDeathMarks());
    EXPECT_FALSE(DeathHandler::DeathIsMarked());
    EXPECT_FALSE(fs::exists(DataFile()));
    EXPECT_FALSE(fs::exists(PersistentFile()));
}

TEST_F(DeathHandlerTest, WithoutAUsableDataFolderNothingIsWrittenAnywhere) {
    // A plain file cannot have a folder beneath it, so Init on "file/sub" has to fail.
    std::ofstream(root / "file") << "";
    LogCapture log;
    ASSERT_FALSE(DataFolder::Init(root / "file" / "sub"));
    ASSERT_FALSE(DataFolder::IsReady());

    EXPECT_TRUE(DeathHandler::DataFilePath().empty());
    EXPECT_TRUE(DeathHandler::PersistentDataFilePath().empty());
    EXPECT_FALSE(DeathHandler::MarkAsDead());
    EXPECT_FALSE(DeathHandler::DeathIsMarked());
    EXPECT_FALSE(log.errors.empty());
    // Joining an empty folder path with a file name could end up at the root of the disk; neither
    // marker may appear there.
    EXPECT_FALSE(fs::exists("/RuntimeInitialize.txt"));
    EXPECT_FALSE(fs::exists("/Player-prev (1).txt"));
    // The fixture's folder was usable before, but a failed Init must not fall back to it.
    EXPECT_FALSE(fs::exists(folder / "RuntimeInitialize.txt"));
}

// Looks the components up by the names a scene file would use. No scene is needed, so this test
// does without the fixture.
TEST(BuddyRegistration, SceneFilesCanPlaceTheBuddysComponents) {
    const engine::TypeInfo* death = engine::ComponentRegistry::Find("DeathHandler");
    ASSERT_NE(death, nullptr);
    EXPECT_TRUE(death->factory);
    const engine::TypeInfo* art = engine::ComponentRegistry::Find("BuddyArtRandomizer");
    ASSERT_NE(art, nullptr);
    EXPECT_TRUE(art->factory);
    EXPECT_NE(art->FindField("spriteColors"), nullptr);
}
