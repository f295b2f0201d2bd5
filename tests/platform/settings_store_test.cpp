// The settings store that stands in for the registry: what it keeps, and how it leaves the
// user's file.
#include "platform/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/test_support.h"

namespace tavra::test {
namespace {

TEST(SettingsStore, KeysAndValuesSurviveAReopenAndAreCutToTwentyBytes) {
  TempDir dir;
  const std::string path = dir.File("sub/dir/settings.ini");
  {
    SettingsStore store(path);
    EXPECT_FALSE(store.OpenKey("Software\\tavr"));
    ASSERT_TRUE(store.CreateKey("Software\\tavr"));
    ASSERT_TRUE(store.WriteString("Software\\tavr", "bb", u"240101"));
    ASSERT_TRUE(store.WriteString("Software\\tavr", "long", u"数据版本一二三四五六七"));
    ASSERT_TRUE(store.WriteString("Other", "x", u"a\nb"));
  }
  SettingsStore store(path);
  ASSERT_TRUE(store.OpenKey("Software\\tavr"));
  EXPECT_EQ(store.ReadString("Software\\tavr", "bb"), u"240101");
  EXPECT_EQ(store.ReadString("Software\\tavr", "long"), u"数据版本一二三四五");
  EXPECT_EQ(store.ReadString("Other", "x"), u"a");
  EXPECT_EQ(store.ReadString("Software\\tavr", "cs"), std::nullopt);
  EXPECT_EQ(store.ReadString("Missing", "bb"), std::nullopt);
  // Written through a temporary file that is renamed over the old one: none is left.
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("sub/dir")))
    EXPECT_EQ(entry.path().filename(), "settings.ini");
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The user's own lines stay as they were: only the value written changes, a new value joins
// its key's group, a new key goes to the end.
TEST(SettingsStore, ARewriteKeepsCommentsOrderAndValuesOfAnyLength) {
  TempDir dir;
  const std::string server = "https://updates.example.net/" + std::string(5000, 'p');
  const std::string head = "# written by hand\n[Software\\tavr\\Online]\nUpdateServer=" + server +
                           "\n\n# the offer's counter\n[Software\\tavr]\ncs=1\nbb=240101  \n";
  const std::string tail = "# a comment of its own\n[Other]\nz=last";
  dir.Write("settings.ini", head + tail);
  SettingsStore store(dir.File("settings.ini"));
  ASSERT_TRUE(store.OpenKey("Software\\tavr"));
  ASSERT_TRUE(store.WriteString("Software\\tavr", "cs", u"2"));
  ASSERT_TRUE(store.WriteString("Software\\tavr", "new", u"v"));
  ASSERT_TRUE(store.CreateKey("Software\\UCWEB6"));
  ASSERT_TRUE(store.CreateKey("Other"));  // there already: nothing to add
  std::string expected = head + "new=v\n" + tail + "\n[Software\\UCWEB6]\n";
  expected.replace(expected.find("cs=1"), 4, "cs=2");
  EXPECT_EQ(Slurp(dir.File("settings.ini")), expected);
  SettingsStore reread(dir.File("settings.ini"));
  reread.OpenKey("Software\\tavr\\Online");
  EXPECT_EQ(reread.ReadString("Software\\tavr\\Online", "UpdateServer", 100000),
            std::u16string(server.begin(), server.end()));
}

// A linked settings file stays a link and its target gets the content; what killed writers
// left beside the target goes, what a living writer is writing stays.
TEST(SettingsStore, ALinkIsWrittenThroughAndStaleTemporaryFilesGo) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("real"));
  std::filesystem::create_directories(dir.File("conf"));
  dir.Write("real/tavra.ini", "# mine\n[k]\nv=1\n");
  std::filesystem::create_symlink("../real/tavra.ini", dir.File("conf/settings.ini"));
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  dir.Write("real/tavra.ini.tmp" + std::to_string(dead), "[k]\nv=");
  const std::string living = "tavra.ini.tmp" + std::to_string(getppid());
  dir.Write("real/" + living, "[k]\n");
  dir.Write("real/tavra.ini.tmp1", "[k]\n");  // pid 1 lives, but nobody writes for an hour
  const timespec anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  utimensat(AT_FDCWD, dir.File("real/tavra.ini.tmp1").c_str(), anHourAgo, 0);
  dir.Write("real/tavra.ini.tmpnotes", "not a writer's");

  SettingsStore store(dir.File("conf/settings.ini"));
  ASSERT_TRUE(store.OpenKey("k"));
  ASSERT_TRUE(store.WriteString("k", "v", u"2"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("conf/settings.ini")));
  EXPECT_EQ(Slurp(dir.File("real/tavra.ini")), "# mine\n[k]\nv=2\n");
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("real")))
    left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"tavra.ini", living, "tavra.ini.tmpnotes"}));
  // A link whose target is not there yet: the target is made.
  std::filesystem::create_symlink("new.ini", dir.File("conf/linked.ini"));
  ASSERT_TRUE(SettingsStore(dir.File("conf/linked.ini")).CreateKey("k"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("conf/linked.ini")));
  EXPECT_NE(Slurp(dir.File("conf/new.ini")).find("[k]\n"), std::string::npos);
}

TEST(SettingsStore, DefaultPathFollowsTheUsersConfigFolder) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/tmp/elsewhere", 1);
  EXPECT_EQ(SettingsStore::DefaultPath(), "/tmp/elsewhere/tavra/settings.ini");
  if (old)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace tavra::test
