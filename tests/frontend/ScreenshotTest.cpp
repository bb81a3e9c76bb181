// bombrun --screenshot as CI runs it: the offscreen picture of a moment of a
// run, written as a PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

// Each test its own folder (tests of this file run side by side in several
// processes); kept when the test fails, to look at the pictures.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::string(BOMBRUN_BINARY_DIR) + "/screenshot-test/" + info->name() + "-" + std::to_string(getpid());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir_);
  }
  const std::string& Dir() const { return dir_; }

  // Runs the game; answers its exit code.
  int RunGame(const std::string& args) {
    const std::string cmd = std::string(BOMBRUN_EXE) + " " + args + " --data-dir " + dir_ + "/player-" +
                            std::to_string(++runs_) + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::string dir_;
  int runs_ = 0;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<Uint32> pixels;
};

Picture Read(const std::string& file) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return p;
  p.width = s->w;
  p.height = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    p.pixels.insert(p.pixels.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return p;
}

std::size_t Colours(const Picture& p) { return std::set<Uint32>(p.pixels.begin(), p.pixels.end()).size(); }

// A small scene of every kind of thing the front end draws: its first frame
// and a moment later are pictures with content, and they differ.
TEST_F(ScreenshotTest, RendersAMomentAndALaterOneThatDiffer) {
  const std::string data = std::string(BOMBRUN_SOURCE_DIR) + "/tests/fixtures/frontend_data";
  const std::string first = Dir() + "/first.png", later = Dir() + "/later.png";
  ASSERT_EQ(RunGame("--assets " + data + " --frames 2 --screenshot " + first), 0);
  ASSERT_EQ(RunGame("--assets " + data + " --seconds 3 --screenshot " + later), 0);
  const Picture a = Read(first), b = Read(later);
  ASSERT_EQ(a.width, 540);
  ASSERT_EQ(a.height, 960);
  ASSERT_EQ(b.pixels.size(), a.pixels.size());
  EXPECT_GT(Colours(a), 50u) << "blank";
  EXPECT_GT(Colours(b), 50u) << "blank";
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
  EXPECT_GT(differing, 500u);
}

// The share of the picture taken by its commonest colour: near 1 for a
// picture of sky alone.
double DominantShare(const Picture& p) {
  std::map<Uint32, std::size_t> counts;
  std::size_t most = 0;
  for (Uint32 px : p.pixels) most = std::max(most, ++counts[px]);
  return p.pixels.empty() ? 1.0 : static_cast<double>(most) / static_cast<double>(p.pixels.size());
}

// The game's own data: the menu, and a level in flight (the example script
// starts the run and steers through the first gates). Each picture holds a
// scene, not a plain sky, and the two differ.
TEST_F(ScreenshotTest, RendersTheGamesMenuAndALevelInFlight) {
  const std::string menu = Dir() + "/menu.png", flight = Dir() + "/flight.png";
  ASSERT_EQ(RunGame("--seconds 3 --screenshot " + menu), 0);
  ASSERT_EQ(RunGame("--seconds 6 --input " + std::string(BOMBRUN_SOURCE_DIR) + "/data/flight.input.txt --screenshot " +
                    flight),
            0);
  const Picture a = Read(menu), b = Read(flight);
  for (const Picture* p : {&a, &b}) {
    ASSERT_EQ(p->width, 540);
    ASSERT_EQ(p->height, 960);
    EXPECT_GT(Colours(*p), 200u) << "blank";
    EXPECT_LT(DominantShare(*p), 0.7) << "one colour fills the picture";
  }
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
  EXPECT_GT(differing, a.pixels.size() / 5) << "the flight looks like the menu";
}

TEST_F(ScreenshotTest, NeedsALengthAndAWritableFile) {
  EXPECT_EQ(RunGame("--screenshot " + Dir() + "/x.png"), 2);
  EXPECT_EQ(RunGame("--frames 1 --screenshot /nonexistent-folder/x.png"), 1);
}

}  // namespace
