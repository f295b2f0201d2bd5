#pragma once
// The settings store that plays the part of the device registry: keys holding named
// string values, kept in one small file under the user's config folder. A change rewrites
// the file atomically (a crash never leaves half a file) from what it holds at that moment,
// touching only the line of the value written: comments, other values and the order of the
// lines stay as the user left them.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavra {

class SettingsStore {
 public:
  // A registry string value holds at most 20 bytes of UTF-16 including its terminating
  // NUL: nine characters.
  static constexpr size_t kMaxValueChars = 9;
  // Longer values (an address) are asked for with a larger limit, such as this one; the
  // file keeps every value whole, whatever its length.
  static constexpr size_t kMaxTextChars = 2048;

  // The store kept in `path`; nothing is read until Open.
  explicit SettingsStore(std::string path);

  // $XDG_CONFIG_HOME/tavra/settings.ini when that is an absolute path, else
  // $HOME/.config/tavra/settings.ini when HOME is one; empty (no settings are kept) when
  // neither is. A test points XDG_CONFIG_HOME elsewhere (or gives the store its own path).
  static std::string DefaultPath();

  const std::string& path() const { return path_; }

  // Reads the file and tells whether `key` exists in it, as the registry's open does. A
  // missing file holds no key. A file that cannot be read or is not a settings file (a
  // folder, garbage) holds no key either: the warning hook is told, and the store then
  // refuses to write, so that the file is never replaced by one without its contents.
  bool OpenKey(std::string_view key);
  // Adds `key` (empty) and writes the file; false when the file cannot be written. A key the
  // file already holds is not written again.
  bool CreateKey(std::string_view key);

  // The value as last read or written, cut to `maxChars`; nullopt when missing.
  std::optional<std::u16string> ReadString(std::string_view key, std::string_view name,
                                           size_t maxChars = kMaxValueChars) const;
  // Sets the value, cut to `maxChars`, and writes the file; false when it cannot be
  // written (the value is then not kept: the warning hook is told once). A symbolic link in
  // the file's place is written through; temporary files of killed writers are removed.
  bool WriteString(std::string_view key, std::string_view name, std::u16string_view value,
                   size_t maxChars = kMaxValueChars);

  // Told why the settings file cannot be used; the default writes a line to stderr.
  void SetWarning(std::function<void(const std::string&)> warn) { warn_ = std::move(warn); }

  using Values = std::map<std::string, std::u16string, std::less<>>;
  using Keys = std::map<std::string, Values, std::less<>>;
  // The file's text as keys and values; false with `error` set when it is not a settings file.
  static bool Parse(std::string_view text, Keys& keys, std::string& error);

 private:
  // Reads the file as it is now into `text` and `keys`; a missing file is empty. False
  // (the warning hook told once) when it cannot be read or is not a settings file.
  bool Load(std::string& text, Keys& keys);
  // Rewrites the file with `name` = `value` under `key` (only the key when `name` is null).
  bool Change(std::string_view key, const std::string* name, const std::u16string* value);
  void Warn(const std::string& text);

  std::string path_;
  Keys keys_;
  bool warned_ = false;  // one warning per store: the program asks it again and again
  std::function<void(const std::string&)> warn_;
};

}  // namespace tavra
