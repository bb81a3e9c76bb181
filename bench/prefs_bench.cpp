// The cost of a durable preference write: the database file on disk, in WAL
// mode with a normal sync, as the game opens it. A burst that credits coins
// per particle writes many of these in one frame, so one must stay well under
// 100 us.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/PrefsStore.h"

namespace prefs_bench {
namespace {

// A fresh folder under the temporary directory, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bombrun-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void BM_PrefsFileSetInt(benchmark::State& state) {
  BenchFolder dir;
  auto store = eng::PrefsStore::OpenFile(dir.file("prefs.sqlite3"));
  int i = 0;
  for (auto _ : state) store->SetInt("cashPref", ++i);
  state.counters["written"] = store->GetInt("cashPref");
}
BENCHMARK(BM_PrefsFileSetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsFileSetString(benchmark::State& state) {
  BenchFolder dir;
  auto store = eng::PrefsStore::OpenFile(dir.file("prefs.sqlite3"));
  const std::string value(64, 'v');
  int i = 0;
  for (auto _ : state) store->SetString("key" + std::to_string(++i % 100), value);
}
BENCHMARK(BM_PrefsFileSetString)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prefs_bench
