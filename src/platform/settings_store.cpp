#include "platform/settings_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/file_io.h"
#include "platform/settings_file.h"
#include "platform/utf8.h"

namespace tavra {
namespace {

// The file is UTF-8 text: "[key]" lines, each followed by its "name=value" lines; blank
// lines and "#" comments may stand anywhere.
constexpr std::string_view kHeader =
    "# Tavra settings: written by the program, one [key] per group.\n";

std::string_view TrimLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  return line;
}

std::u16string Cut(std::u16string_view value, size_t maxChars) {
  // Line breaks cannot be stored in a one-line value, nor a NUL in a text file; the
  // registry value ends at either too.
  size_t end = value.find_first_of(std::u16string_view(u"\r\n\0", 3));
  value = value.substr(0, end);
  value = value.substr(0, maxChars);
  // Half a surrogate pair cannot be written as UTF-8: the cut takes the whole character.
  if (!value.empty() && value.back() >= 0xD800 && value.back() <= 0xDBFF) value.remove_suffix(1);
  return std::u16string(value);
}

bool IsAbsolute(const char* path) {
  return path && path[0] == '/';
}

// One line of the file (without its line feed).
struct Line {
  enum Kind { kNothing, kKey, kValue, kBad } kind = kNothing;
  std::string_view key;    // kKey: the key; kValue: the name
  std::string_view value;  // kValue: the value, trailing blanks kept
};

Line Classify(std::string_view raw) {
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  std::string_view line = TrimLine(raw);
  if (line.empty() || line[0] == '#') return {};
  size_t eq = line.find('=');
  // "[a=b]" is the name "[a" with the value "b]": a value may end in ']', a key has no '='.
  if (line.front() == '[' && line.back() == ']' && eq == std::string_view::npos)
    return {Line::kKey, line.substr(1, line.size() - 2), {}};
  if (eq != std::string_view::npos && eq > 0)
    return {Line::kValue, line.substr(0, eq), raw.substr(eq + 1)};
  return {Line::kBad, {}, {}};
}

// `text` (a valid settings file) with `line` as the value line of `name` under `key`: in
// place of the line that holds the value read (the last one), else after the last line of
// the key's last group, else in a new group at the end. Everything else stays byte for byte.
std::string WithLine(std::string text, std::string_view key, const std::string* name,
                     const std::string& line) {
  size_t insertAt = std::string::npos, foundAt = 0, foundLength = 0;
  bool inKey = false, crlf = false, found = false;
  for (size_t pos = 0; pos < text.size();) {
    const size_t nl = text.find('\n', pos);
    const size_t end = nl == std::string::npos ? text.size() : nl;
    const std::string_view raw = std::string_view(text).substr(pos, end - pos);
    const bool hasCr = !raw.empty() && raw.back() == '\r';
    const Line l = Classify(raw);
    if (l.kind == Line::kKey) inKey = l.key == key;
    if (inKey && l.kind != Line::kNothing) {
      insertAt = nl == std::string::npos ? text.size() : nl + 1;
      crlf = hasCr;
    }
    if (inKey && l.kind == Line::kValue && name && l.key == *name) {
      found = true;
      foundAt = pos;
      foundLength = raw.size() - (hasCr ? 1 : 0);
    }
    pos = end + 1;
  }
  if (found) return text.replace(foundAt, foundLength, line);
  if (insertAt != std::string::npos) {
    if (!name) return text;
    std::string added = line + (crlf ? "\r\n" : "\n");
    if (insertAt == text.size() && text.back() != '\n') added.insert(0, "\n");
    return text.insert(insertAt, added);
  }
  if (text.empty()) text = kHeader;
  if (text.back() != '\n') text += '\n';
  text += "[" + std::string(key) + "]\n";
  if (name) text += line + "\n";
  return text;
}

}  // namespace

SettingsStore::SettingsStore(std::string path)
    : path_(std::move(path)),
      warn_([](const std::string& text) { std::fprintf(stderr, "tavra: %s\n", text.c_str()); }) {}

std::string SettingsStore::DefaultPath() {
  // A relative folder would depend on where the program happens to be started.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (IsAbsolute(config)) return std::string(config) + "/tavra/settings.ini";
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) return std::string(home) + "/.config/tavra/settings.ini";
  return {};
}

bool SettingsStore::Parse(std::string_view text, Keys& keys, std::string& error) {
  if (!IsValidUtf8(text) || text.find('\0') != std::string_view::npos) {
    error = "it is not UTF-8 text";
    return false;
  }
  Values* current = nullptr;
  size_t pos = 0;
  for (int lineNo = 1; pos < text.size(); ++lineNo) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const Line line = Classify(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.kind == Line::kNothing) continue;
    if (line.kind == Line::kKey) {
      current = &keys[std::string(line.key)];
    } else if (current && line.kind == Line::kValue) {
      // A value keeps its trailing blanks and its whole length: it reads back as written.
      (*current)[std::string(line.key)] = Utf8ToUtf16(line.value);
    } else {
      error = "line " + std::to_string(lineNo) + " is neither a [key] nor a name=value of one";
      return false;
    }
  }
  return true;
}

void SettingsStore::Warn(const std::string& text) {
  if (warned_ || !warn_) return;
  warned_ = true;
  warn_(text);
}

bool SettingsStore::Load(std::string& text, Keys& keys) {
  text.clear();
  keys.clear();
  struct stat st {};
  if (stat(path_.c_str(), &st) != 0 && errno == ENOENT) return true;
  std::string error;
  if (!ReadWholeFile(path_, text, error) || !Parse(text, keys, error)) {
    Warn("the settings file " + path_ + " cannot be used (" + error +
         "); the program goes on with empty settings and leaves the file as it is");
    return false;
  }
  return true;
}

bool SettingsStore::OpenKey(std::string_view key) {
  keys_.clear();
  std::string text;
  Keys keys;
  if (path_.empty() || !Load(text, keys)) return false;
  keys_ = std::move(keys);
  return keys_.find(key) != keys_.end();
}

bool SettingsStore::CreateKey(std::string_view key) {
  return Change(key, nullptr, nullptr);
}

std::optional<std::u16string> SettingsStore::ReadString(std::string_view key, std::string_view name,
                                                        size_t maxChars) const {
  auto k = keys_.find(key);
  if (k == keys_.end()) return std::nullopt;
  auto v = k->second.find(name);
  if (v == k->second.end()) return std::nullopt;
  return Cut(v->second, maxChars);
}

bool SettingsStore::WriteString(std::string_view key, std::string_view name,
                                std::u16string_view value, size_t maxChars) {
  const std::string n(name);
  const std::u16string v = Cut(value, maxChars);
  return Change(key, &n, &v);
}

bool SettingsStore::Change(std::string_view key, const std::string* name,
                           const std::u16string* value) {
  // The file as it is now, so that what another run wrote meanwhile is kept; a file that
  // cannot be read is never replaced by one without its contents.
  std::string text, error;
  Keys keys;
  if (path_.empty() || !Load(text, keys)) return false;
  if (!name && keys.find(key) != keys.end()) {
    keys_ = std::move(keys);
    return true;
  }
  const std::string changed =
      WithLine(std::move(text), key, name, name ? *name + "=" + Utf16ToUtf8(*value) : "");
  keys.clear();
  if (!Parse(changed, keys, error)) return false;  // never a file the store cannot read back

  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty() && !std::filesystem::create_directories(parent, ec) && ec) {
    Warn("the settings cannot be kept (" + parent.string() + ": cannot be made: " + ec.message() +
         ")");
    return false;
  }
  // Through a link to its target, with the temporary file beside the target.
  std::string target;
  if (!FollowLinks(path_, target, error)) {
    Warn("the settings cannot be kept (" + error + ")");
    return false;
  }
  // A file its user made read-only is not replaced behind its back, and keeps its mode.
  struct stat old {};
  const bool existed = stat(target.c_str(), &old) == 0;
  if (existed && access(target.c_str(), W_OK) != 0) {
    Warn("the settings cannot be kept (" + target + ": cannot be written: " + std::strerror(errno) +
         ")");
    return false;
  }
  RemoveStaleTempFiles(target);
  if (!WriteFileAtomically(target, changed, error)) {
    Warn("the settings cannot be kept (" + error + ")");
    return false;
  }
  if (existed) chmod(target.c_str(), old.st_mode & 07777);
  keys_ = std::move(keys);
  return true;
}

}  // namespace tavra
