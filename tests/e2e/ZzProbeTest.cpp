/*
 * Plays a recorded flight for up to 47 seconds and prints where the main camera and the player
 * are, and which of the named cameras are active. It asserts nothing past the boot.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "engine/camera/VirtualCamera.h"
#include "tests/support/ScriptedWorld.h"
TEST(ZzProbe, Cam) {
  test_support::ScriptedWorld run("flight.input.txt");
  ASSERT_TRUE(run.Boot());
  int f = 0;
  run.PlayUntil(47, [&] {
    // The callback prints on its 30th, 60th and later such calls, and on the rest it returns at
    // once.
    if (++f % 30) return;
    auto* big = run.world().FindObject("EndBigCam");
    auto* boss = run.world().FindObject("BossCam");
    auto* pl = run.world().FindObject("Player");
    eng::Vec3 c = run.world().cameraPosition();
    std::string live;
    // A name that is not in the scene is skipped like an inactive camera.
    for (const char* n : {"VirtualCamera0","VirtualCamera1","VirtualCamera2","VirtualCamera3","VirtualCamera4","VirtualCamera5","EndBigCam","BossCam"}) { auto* o = run.world().FindObject(n); if (o && o->activeInHierarchy()) live += std::string(n) + " "; }
    printf("t=%.1f cam=(%.2f %.2f %.2f) player=(%.2f %.2f %.2f) live=%s\n", run.now(), c.x, c.y, c.z, pl ? pl->transform()->position().x : 0.f, pl ? pl->transform()->position().y : 0.f, pl ? pl->transform()->position().z : 0.f, live.c_str());
    (void)big; (void)boss;
  });
}
