// tavra-cli update-check: the desktop program's update check for scripts, without the
// question (a script never opens a browser).
#include <cstdio>
#include <filesystem>

#include "cli_command_runs.h"
#include "cli_output.h"
#include "csv_writer.h"
#include "list_json.h"
#include "online/update_check.h"
#include "platform/utf8.h"
#include "resources/fixed_texts.h"

namespace tavra::cli {

// The server address comes from the settings and --update-server, and the check is run against the
// data's version. A result of -1 shows the network message and the reason, then returns 3.
// Otherwise 0 means up to date and 1 means newer, and the answer is written as JSON, CSV or
// tab-separated text.
int RunUpdateCheck(CliSession& session, const Command& command) {
  const TimetableData& data = session.data();
  const Options& options = session.options();
  SettingsStore settings(SettingsStore::DefaultPath());
  UpdateServerConfig config;
  config.baseUrl = UpdateServerBase(settings, options.updateServer);
  // settingsFolder is the folder that holds the settings file.
  config.settingsFolder = std::filesystem::path(settings.path()).parent_path().string();
  auto client = MakeHttpClient();
  UpdateCheck check = RunUpdateCheck(*client, config, data.DataVersionText);

  TerminalMessages messages;
  if (check.result == -1) {
    messages.Message(res::kNetworkFailed, texts::kCaption);
    std::fprintf(
        stderr, "tavra-cli: update check with %s failed: %s\n",
        EchoText(VersionFileAddress(config.baseUrl), 200).c_str(),
        EchoText(check.failure.empty() ? "the server answered -1" : check.failure, 400).c_str());
    return 3;
  }
  if (check.result == 0) messages.Message(res::kUpToDate, texts::kCaption);
  const bool newer = check.result == 1;
  const std::string version = Utf16ToUtf8(data.DataVersionText);
  if (session.json().Active()) {
    // package is null unless a newer version exists.
    session.json().Add(command,
                       {{"server", check.serverNumber},
                        {"data", IntegerJson(data.DataVersionText)},
                        {"newer", newer},
                        {"package", newer ? nlohmann::ordered_json(check.packageUrl) : nullptr}});
  } else if (options.format == Format::Csv) {
    // CSV output is a header record followed by one data record; the package field is empty when
    // there is nothing newer.
    std::fputs((CsvRecord({"server", "data", "newer", "package"}) +
                CsvRecord({std::to_string(check.serverNumber), version, newer ? "true" : "false",
                           newer ? check.packageUrl : ""}))
                   .c_str(),
               stdout);
  } else if (newer) {
    // The plain form is the server's number, a tab, then "newer" and the package address, or "up
    // to date".
    std::printf("%d\tnewer\t%s\n", check.serverNumber, check.packageUrl.c_str());
  } else {
    std::printf("%d\tup to date\n", check.serverNumber);
  }
  return 0;
}

}  // namespace tavra::cli
