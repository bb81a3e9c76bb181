// Runs the fuzz target over files and folders of inputs (the corpus), for
// builds without libFuzzer. Exits non-zero when nothing was run.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The target reports a failed check by aborting, so one bad input ends the whole replay inside
// this call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
void RunFile(const std::filesystem::path& p, int& count) {
  std::ifstream in(p, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The bytes go in by pointer and size, so zero bytes inside a file stay part of the input, and
  // an empty file is passed on with size 0.
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ++count;
}
}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path p = argv[i];
    if (std::filesystem::is_directory(p)) {
      std::vector<std::filesystem::path> files;
      for (const auto& e : std::filesystem::recursive_directory_iterator(p))
        if (e.is_regular_file()) files.push_back(e.path());
      // Directory iteration has no guaranteed order; sorting makes each run replay a folder in the
      // same sequence.
      std::sort(files.begin(), files.end());
      for (const auto& f : files) RunFile(f, count);
    } else {
      RunFile(p, count);
    }
  }
  std::printf("json_fuzz: %d input(s) replayed\n", count);
  // No arguments, or only folders without regular files, leave the count at 0 and exit with 1.
  return count > 0 ? 0 : 1;
}
