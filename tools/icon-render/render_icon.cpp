// render_icon OUT_DIR SIZE...: draws the program's own icon (the pixel grid in src/resources)
// as the files a desktop's icon theme wants: tavra-SIZE.png for each size, and tavra.svg.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "resources/app_icon.h"

namespace {

using tavra::res::AppIconColor;
using tavra::res::kAppIconPixels;
using tavra::res::kAppIconSize;

// Bitwise reflected CRC-32, the checksum each PNG chunk carries over its type and data.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in only then.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBE32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// Chunk layout: the big-endian length of the data alone, the 4-byte type, the data, then the CRC
// over type and data.
void Chunk(std::string& png, const char* type, const std::string& data) {
  PutBE32(png, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  PutBE32(png, Crc32(body));
}

// A zlib stream of stored (uncompressed) blocks: the icon is small, and no library is needed.
std::string ZlibStored(const std::string& raw) {
  // The two header bytes form 0x7801 = 30721 = 31 × 991, a multiple of 31 as the zlib header check
  // requires.
  std::string z = "\x78\x01";
  // Adler-32 sums modulo 65521, appended big-endian with b in the high half after the blocks.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  size_t pos = 0;
  // do-while so that even empty input emits one final stored block.
  do {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    // The first byte sets the final-block bit on the last block only; the zero type bits mean
    // stored.
    z += static_cast<char>(pos + n == raw.size() ? 1 : 0);
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    // LEN is followed by its one's complement NLEN, both little-endian.
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z += raw.substr(pos, n);
    pos += n;
  } while (pos < raw.size());
  PutBE32(z, (b << 16) | a);
  return z;
}

// The grid scaled up by whole pixels (sharp edges, as the program draws it), RGBA.
std::string Png(int size) {
  std::string raw;
  for (int y = 0; y < size; ++y) {
    // Every scanline begins with its filter-type byte, so raw holds size × (1 + 4 × size) bytes.
    raw += '\0';  // filter: none
    for (int x = 0; x < size; ++x) {
      // Nearest-neighbour scaling: output pixel x reads grid column x × kAppIconSize / size, so at
      // twice the grid's size each grid pixel covers 2 × 2 output pixels.
      char p = kAppIconPixels[static_cast<size_t>(y * kAppIconSize / size)]
                             [static_cast<size_t>(x * kAppIconSize / size)];
      uint32_t argb = AppIconColor(p);
      // The ARGB value is written as the bytes R, G, B, A that colour type 6 expects.
      for (int shift : {16, 8, 0, 24}) raw += static_cast<char>((argb >> shift) & 0xFF);
    }
  }
  std::string header;
  PutBE32(header, static_cast<uint32_t>(size));
  PutBE32(header, static_cast<uint32_t>(size));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no interlace
  // The fixed 8-byte PNG signature.
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", ZlibStored(raw));
  Chunk(png, "IEND", "");
  return png;
}

// One square per run of equal pixels in a row.
std::string Svg() {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 " +
      std::to_string(kAppIconSize) + " " + std::to_string(kAppIconSize) +
      "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < kAppIconSize; ++y) {
    const auto& row = kAppIconPixels[static_cast<size_t>(y)];
    for (int x = 0; x < kAppIconSize;) {
      int end = x;
      while (end < kAppIconSize && row[static_cast<size_t>(end)] == row[static_cast<size_t>(x)])
        ++end;
      uint32_t argb = AppIconColor(row[static_cast<size_t>(x)]);
      // Runs with zero alpha draw no rect, leaving the SVG transparent there.
      if (argb >> 24) {
        char fill[8];
        // Eight bytes fit '#', six hex digits and the terminating NUL.
        std::snprintf(fill, sizeof fill, "#%06X", argb & 0xFFFFFF);
        svg += "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
               std::to_string(end - x) + "\" height=\"1\" fill=\"" + fill + "\"/>\n";
      }
      x = end;
    }
  }
  return svg + "</svg>\n";
}

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: render_icon OUT_DIR SIZE...\n");
    return 1;
  }
  std::string dir = argv[1];
  bool ok = Write(dir + "/tavra.svg", Svg());
  for (int i = 2; ok && i < argc; ++i) {
    // atoi yields 0 for text that is no number, so the range check below rejects it.
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "render_icon: %s is no icon size\n", argv[i]);
      return 1;
    }
    // The loop condition stops at the first failed write; the SVG is written before any size is
    // checked.
    ok = Write(dir + "/tavra-" + std::to_string(size) + ".png", Png(size));
  }
  if (!ok) std::fprintf(stderr, "render_icon: cannot write into %s\n", argv[1]);
  return ok ? 0 : 1;
}
