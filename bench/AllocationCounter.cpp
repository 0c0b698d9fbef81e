/*
 * Replaces the program's global operator new and delete, so that each allocation through them
 * raises one counter and then goes to malloc or aligned_alloc. While a trace is open, the
 * allocation's call stack is also looked up in a fixed table and its count raised. TraceBegin
 * empties the table and TraceEnd sorts and prints it, so the two are called as a pair around the
 * code being measured.
 */
#include "AllocationCounter.h"

#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<uint64_t> g_allocations{0};

// Call stacks recorded while a trace span is open. Fixed storage: recording must not allocate.
constexpr int kDepth = 24;
// Once the table is full, known stacks still count, and new ones go only into g_unrecorded.
constexpr int kMaxSites = 512;
struct Site {
  std::array<void*, kDepth> frames{};
  int depth = 0;
  uint64_t count = 0;
};
std::array<Site, kMaxSites> g_sites;
int g_siteCount = 0;
uint64_t g_unrecorded = 0;
std::atomic<bool> g_tracing{false};
// Set while this thread is inside Record, so that an allocation made by backtrace returns at once
// instead of recursing.
thread_local bool t_inTrace = false;

void Record() {
  if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace) return;
  t_inTrace = true;
  // Starts with null frames, so the entries past depth are equal and whole arrays can be compared.
  Site probe;
  probe.depth = backtrace(probe.frames.data(), kDepth);
  Site* found = nullptr;
  for (int i = 0; i < g_siteCount && !found; ++i)
    if (g_sites[i].depth == probe.depth && g_sites[i].frames == probe.frames) found = &g_sites[i];
  if (!found && g_siteCount < kMaxSites) {
    found = &g_sites[g_siteCount++];
    *found = probe;
  }
  if (found) ++found->count;
  else ++g_unrecorded;
  t_inTrace = false;
}

// A size of 0 becomes 1, because malloc(0) may return null, which would be taken here for
// exhausted memory.
void* Allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Record();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Record();
  std::size_t a = static_cast<std::size_t>(align);
  // aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become 128.
  std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}

int SitesToPrint() {
  const char* text = std::getenv("BEAMTOWN_ALLOC_SITES");
  return text ? std::atoi(text) : 0;
}
}  // namespace

uint64_t benchalloc::Count() { return g_allocations.load(std::memory_order_relaxed); }

void benchalloc::TraceBegin() {
  if (SitesToPrint() <= 0) return;
  void* warm[2];
  backtrace(warm, 2);  // the first call loads the unwinder, which allocates
  g_siteCount = 0;
  g_unrecorded = 0;
  // Switched on last, after the warm-up and the reset, so that neither is recorded.
  g_tracing.store(true);
}

void benchalloc::TraceEnd(const char* label) {
  // Stops recording before the table is sorted, and returns when TraceBegin had not started a
  // trace.
  if (!g_tracing.exchange(false)) return;
  std::sort(g_sites.begin(), g_sites.begin() + g_siteCount,
            [](const Site& a, const Site& b) { return a.count > b.count; });
  int shown = std::min(SitesToPrint(), g_siteCount);
  std::fprintf(stderr, "allocation sites of %s: %d stacks, %llu allocations beyond the table\n", label,
               g_siteCount, static_cast<unsigned long long>(g_unrecorded));
  for (int i = 0; i < shown; ++i) {
    std::fprintf(stderr, "--- %llu allocations\n", static_cast<unsigned long long>(g_sites[i].count));
    // Skip the recording frame itself.
    int skip = std::min(1, g_sites[i].depth);
    // Writes straight to descriptor 2, stderr, without calling malloc.
    backtrace_symbols_fd(g_sites[i].frames.data() + skip, g_sites[i].depth - skip, 2);
  }
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// Memory from malloc and from aligned_alloc is both released by free, so all the forms are alike.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
