/*
 * Checks how resource paths turn into text or built objects, and what is logged when they don't.
 * The fixture builds a small resource tree in a temporary folder, with links that stay inside it
 * and links that lead out, and makes it the process-wide root for one test. The registry tests
 * need no files: they register builder functions and look at which one a path reaches.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "engine/random/Entropy.h"
#include "engine/resources/ResourceRegistry.h"

namespace fs = std::filesystem;

namespace engine::resources {
namespace {

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        // The guid gives each test its own folder, so runs side by side don't disturb each other.
        base_ = fs::temp_directory_path() / ("pellmora-res-" + random::NewGuid());
        root_ = base_ / "resources";
        WriteFile(root_ / "MasterData" / "Waves.json", R"({"waveList":[]})");
        WriteFile(root_ / "Notes" / "Hello.txt", "hello");
        WriteFile(base_ / "secret.json", "outside");
        // Both this folder link and the file link after it lead to secret.json above the root, so
        // a check of the path text alone would not notice them.
        fs::create_directory_symlink(base_, root_ / "Escape");
        fs::create_symlink(base_ / "secret.json", root_ / "Leak.json");
        fs::create_symlink(root_ / "Notes" / "Hello.txt", root_ / "Alias.txt");
        SetRoot(root_);
    }
    void TearDown() override {
        // The root goes back to its unset state before the folder it pointed to is removed.
        SetRoot({});
        fs::remove_all(base_);
    }
    fs::path base_, root_;
};

TEST_F(ResourcesTest, LoadsTextByPathWithoutExtension) {
    EXPECT_EQ(LoadText("MasterData/Waves"), R"({"waveList":[]})");
    EXPECT_EQ(LoadText("Notes/Hello"), "hello");
    EXPECT_EQ(LoadText("Alias"), "hello");  // a link that stays inside is fine
    EXPECT_TRUE(Exists("MasterData/Waves"));
}

TEST_F(ResourcesTest, MissingAndEscapingPathsGiveNoneAndOneLogLine) {
    const char* paths[] = {"MasterData/Quest", "../secret", "/etc/passwd", "MasterData/../../secret",
                           "Escape/secret", "Leak", "", "MasterData\\Waves", "MasterData"};
    for (const char* path : paths) {
        // A new capture for each path starts the count at zero, so one path can't hide the missing
        // or doubled warning of another.
        log::Capture capture;
        EXPECT_FALSE(LoadText(path)) << path;
        EXPECT_EQ(capture.Count(log::Level::Warning), 1) << path;
    }
    log::Capture capture;
    LoadText("Escape/secret");
    EXPECT_TRUE(capture.Contains("refused"));
    EXPECT_FALSE(IsSafePath("../x"));
    EXPECT_FALSE(IsSafePath("/etc/passwd"));
    // "..b" is an ordinary name that begins with two dots, not a step to the parent folder.
    EXPECT_TRUE(IsSafePath("a/..b/c"));
}

TEST(ResourceRootTest, DefaultRootIsTheRepositoryFolder) {
    EXPECT_EQ(fs::weakly_canonical(DefaultRoot()), fs::weakly_canonical(PELLMORA_RESOURCES_DIR));
}

TEST(ResourceRegistryTest, ExactPathsThenLongestPrefix) {
    ResourceRegistry<std::string> reg("template");
    reg.Register("Model/100001", [](std::string_view) { return std::make_shared<std::string>("hero"); });
    reg.RegisterPrefix("Model/", [](std::string_view id) { return std::make_shared<std::string>("model " + std::string(id)); });
    // "Model/500001" matches this prefix and "Model/" as well. The longer one wins, and its
    // builder gets what follows the prefix: "00001".
    reg.RegisterPrefix("Model/5", [](std::string_view id) { return std::make_shared<std::string>("boss " + std::string(id)); });
    reg.RegisterPrefix("Icon/", [](std::string_view id) -> std::shared_ptr<std::string> {
        if (id == "bad") throw std::runtime_error("no such icon");
        return nullptr;
    });
    EXPECT_EQ(*reg.Load("Model/100001"), "hero");
    EXPECT_EQ(*reg.Load("Model/200003"), "model 200003");
    EXPECT_EQ(*reg.Load("Model/500001"), "boss 00001");
    // Has tells that a builder covers the path, not that loading will give an object: the same
    // path loads as null below.
    EXPECT_TRUE(reg.Has("Icon/1"));
    log::Capture capture;
    EXPECT_EQ(reg.Load("Icon/1"), nullptr);   // builder had nothing
    EXPECT_EQ(reg.Load("Icon/bad"), nullptr); // builder failed
    EXPECT_EQ(reg.Load("Boss/1"), nullptr);   // nobody builds it
    // Each of the three failed loads logs one entry. The exception does not leave Load; its text
    // ends up in an error entry.
    EXPECT_EQ(capture.Entries().size(), 3u);
    EXPECT_TRUE(capture.Contains("no such icon", log::Level::Error));
}

}  // namespace
}  // namespace engine::resources
