// How often the browser offer is made per data version, on a real settings file.
#include "app/offer_counter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "app/browser_offer.h"
#include "support/test_support.h"

namespace tavra::test {
namespace {

TEST(OfferCounter, ThreeOffersPerDataVersionThenNone) {
  TempDir dir;
  SettingsStore store(dir.File("settings.ini"));
  EXPECT_TRUE(CheckOfferCounter(store, u"20240101"));  // first run: the key is created
  EXPECT_EQ(store.ReadString(kSettingsKey, kVersionValue), u"240101");
  EXPECT_EQ(store.ReadString(kSettingsKey, kCounterValue), u"1");
  EXPECT_TRUE(CheckOfferCounter(store, u"20240101"));
  EXPECT_TRUE(CheckOfferCounter(store, u"20240101"));
  EXPECT_EQ(store.ReadString(kSettingsKey, kCounterValue), u"3");
  EXPECT_FALSE(CheckOfferCounter(store, u"20240101"));
  EXPECT_FALSE(CheckOfferCounter(store, u"20240101"));
  EXPECT_EQ(store.ReadString(kSettingsKey, kCounterValue), u"3");
  // A new data version starts again at 1.
  EXPECT_TRUE(CheckOfferCounter(store, u"20250101"));
  EXPECT_EQ(store.ReadString(kSettingsKey, kVersionValue), u"250101");
  EXPECT_EQ(store.ReadString(kSettingsKey, kCounterValue), u"1");
  // A short version is compared whole.
  EXPECT_TRUE(CheckOfferCounter(store, u"7"));
  EXPECT_EQ(store.ReadString(kSettingsKey, kVersionValue), u"7");
}

TEST(OfferCounter, MissingOrTamperedValuesAndUnwritableStores) {
  TempDir dir;
  const std::string path = dir.File("settings.ini");
  {
    std::ofstream out(path);
    out << "[Software\\tavr]\nbb=240101\ncs=-40\n";
  }
  SettingsStore store(path);
  EXPECT_TRUE(CheckOfferCounter(store, u"20240101"));
  EXPECT_EQ(store.ReadString(kSettingsKey, kCounterValue), u"1");
  {
    std::ofstream out(path);
    out << "[Software\\tavr]\n";  // the key without values: a new version for the counter
  }
  EXPECT_TRUE(CheckOfferCounter(store, u"20240101"));
  EXPECT_EQ(store.ReadString(kSettingsKey, kCounterValue), u"1");

  SettingsStore impossible("/proc/tavra-cannot-be-here/settings.ini");
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(CheckOfferCounter(impossible, u"20240101"));
}

struct NoOpener : UrlOpener {
  bool OpenUrl(std::string_view) override { return false; }
};

// Runs `count` with each path set to its mode, as a user whom the modes bind: the test's
// own, or nobody when that is root (root writes everywhere); -1 when it did not end normally.
int WithModes(const std::vector<std::pair<std::string, mode_t>>& modes,
              const std::function<int()>& count) {
  std::vector<mode_t> before;
  for (const auto& [path, mode] : modes) {
    struct stat st {};
    stat(path.c_str(), &st);
    before.push_back(st.st_mode & 07777);
    chmod(path.c_str(), mode);
  }
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    _exit(count());
  }
  int status = 0;
  waitpid(child, &status, 0);
  for (size_t i = 0; i < modes.size(); ++i) chmod(modes[i].first.c_str(), before[i]);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A count that cannot be stored must not allow the offer: else it comes at every start.
TEST(OfferCounter, NoOfferWhenTheCountCannotBeStored) {
  TempDir dir;
  chmod(dir.path().c_str(), 0755);
  const std::string folder = dir.File("tavra"), path = dir.File("tavra/settings.ini");
  std::filesystem::create_directory(folder);
  auto questionsIn4Starts = [&] {
    RecordingMessages said;
    NoOpener opener;
    for (int start = 0; start < 4; ++start) {
      SettingsStore store(path);
      store.SetWarning([](const std::string&) {});
      RunBrowserOffer(store, u"20240101", said, opener, [] {});
    }
    return static_cast<int>(said.said.size());
  };
  EXPECT_EQ(WithModes({{folder, 0555}}, questionsIn4Starts), 0);  // a read-only folder, no file
  const std::string counted = "[Software\\UCWEB6]\n[Software\\tavr]\nbb=240101\ncs=1\n";
  dir.Write("tavra/settings.ini", counted);
  EXPECT_EQ(WithModes({{folder, 0555}}, questionsIn4Starts), 0);
  EXPECT_EQ(WithModes({{folder, 0777}, {path, 0444}}, questionsIn4Starts), 0);  // a read-only file
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), counted);
  // Writable again, the offer comes as counted.
  EXPECT_EQ(questionsIn4Starts(), 2);
}

}  // namespace
}  // namespace tavra::test
