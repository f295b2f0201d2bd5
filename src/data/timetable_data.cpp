#include "data/timetable_data.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

#include "platform/gbk_codec.h"

namespace tavra {

namespace {
// Characters a block of decoded records holds: a few pages, so that records read here and
// there fill pages one after another instead of each its own.
constexpr size_t kBlockChars = 16 * 1024;
}  // namespace

void RecordTable::Start(const unsigned char* bytes, int count, int width, Reading reading) {
  bytes_ = bytes;
  shift_ = reading == Reading::kInRuns ? 3 : 0;
  width_ = width;
  count_ = std::max(count, 0);
  lazy_.reset();
  if (count_ == 0) return;
  const size_t n = static_cast<size_t>(count_);
  lazy_ = std::make_unique<Lazy>();
  const size_t size = ((n >> shift_) + 1) * sizeof(uintptr_t);
  void* chunks = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (chunks == MAP_FAILED) throw std::bad_alloc();
  lazy_->chunks = std::unique_ptr<uintptr_t[], UnmapPages>(static_cast<uintptr_t*>(chunks), {size});
  lazy_->lengths = std::make_unique_for_overwrite<uint8_t[]>(n);
  lazy_->blockChars = std::max(kBlockChars, static_cast<size_t>(width) << shift_);
}

void UnmapPages::operator()(void* p) const {
  munmap(p, bytes);
}

size_t RecordTable::MemoryBytes() const {
  if (count_ == 0) return 0;
  const size_t n = static_cast<size_t>(count_);
  std::lock_guard<std::mutex> lock(lazy_->mutex);
  return n * static_cast<size_t>(width_) + n + ((n >> shift_) + 1) * sizeof(uintptr_t) +
         lazy_->blocks.size() * lazy_->blockChars * sizeof(char16_t);
}

const CityGroups& TimetableData::Cities() const {
  if (!citiesReady.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(citiesMutex);
    if (!citiesReady.load(std::memory_order_relaxed)) {
      WorkOutCityGroups(*this, cities);
      citiesReady.store(true, std::memory_order_release);
    }
  }
  return cities;
}

uintptr_t RecordTable::DecodeChunk(size_t chunk) const {
  Lazy& lazy = *lazy_;
  std::lock_guard<std::mutex> lock(lazy.mutex);
  std::atomic_ref<uintptr_t> done(lazy.chunks[chunk]);
  if (const uintptr_t before = done.load(std::memory_order_relaxed)) return before;
  const size_t w = static_cast<size_t>(width_);
  const size_t first = chunk << shift_;
  const size_t rows = std::min(size_t{1} << shift_, static_cast<size_t>(count_) - first);
  if (lazy.blocks.empty() || lazy.blockChars - lazy.blockUsed < rows * w) {
    lazy.blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(lazy.blockChars));
    lazy.blockUsed = 0;
  }
  char16_t* out = lazy.blocks.back().get() + lazy.blockUsed;
  lazy.blockUsed += rows * w;
  const unsigned char* in = bytes_ + first * w;
  // A chunk of ASCII bytes only (most of every table but the names) is widened in one pass;
  // otherwise each record is decoded on its own, so that a lead byte ending one record
  // never pairs with the byte starting the next.
  uintptr_t decoded = reinterpret_cast<uintptr_t>(out);
  unsigned char any = 0;
  for (size_t i = 0; i < rows * w; ++i) any |= in[i];
  if (any < 0x80) {
    DecodeGbk(in, rows * w, out);
  } else {
    decoded |= kOwnLengths;
    for (size_t r = 0; r < rows; ++r)
      lazy.lengths[first + r] = static_cast<uint8_t>(DecodeGbk(in + r * w, w, out + r * w));
  }
  done.store(decoded, std::memory_order_release);
  return decoded;
}

}  // namespace tavra
