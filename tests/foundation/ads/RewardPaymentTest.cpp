/*
 * Checks how RewardPayment::Pay chooses between a ticket and a video, with a fake scene standing
 * in for both. FakeScene::Ways gives Pay lambdas that act on the fake and record each call,
 * RequestFor gives it callbacks that write to Heard, and the tests compare those records with the
 * returned route. The lambdas point back at the fake and at Heard, so both must outlive their use.
 * A table covers single requests; separate tests cover repeated presses, a marker destroyed by the
 * reward and missing callbacks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "foundation/ads/RewardPayment.h"

namespace reward_payment_test {

using RewardPayment::Means;
using RewardPayment::Route;

// What the video does when it is asked for.
enum class Video {
  Watched,      // closes with the reward
  Declined,     // closed before its end
  Failed,       // the SDK could not show it: closes at once without the reward
  Unavailable,  // none ready: not asked for, nothing is called back
};

// A scene's tickets and video, recording what the rule did with them.
struct FakeScene {
  bool hub = true;  // false: no ticket hub
  int tickets = 0;
  Video video = Video::Watched;

  std::vector<std::string> spentAt;
  std::vector<std::string> videosAt;
  std::vector<eng::GameObject*> badgesAt;
  std::vector<bool> cameraBadges;

  // The lambdas capture this and read the fields when called, so the FakeScene must stay where it
  // is. A test may change the tickets or the video outcome between two payments.
  RewardPayment::Ways Ways() {
    RewardPayment::Ways ways;
    // Without a hub the wallet is left unset, which Pay must tell apart from a wallet with no
    // tickets: the first ends in Route::Nothing, the second goes on to the video.
    if (hub) {
      GameHooks::TicketWallet wallet;
      wallet.hasTicket = [this] { return tickets > 0; };
      wallet.spend = [this](const std::string& placement) {
        // The guard keeps the count from going below zero, but the spend is recorded either way,
        // so one spend too many would still show in spentAt.
        if (tickets > 0) --tickets;
        spentAt.push_back(placement);
      };
      wallet.playSpendBadge = [this](eng::GameObject* marker, bool isCamera) {
        badgesAt.push_back(marker);
        cameraBadges.push_back(isCamera);
      };
      ways.wallet = wallet;
    }
    ways.playVideo = [this](const std::string& placement, std::function<void(bool)> onClosed) {
      // Returning false means that no video was asked for, so neither the placement nor onClosed
      // is touched.
      if (video == Video::Unavailable) return false;
      videosAt.push_back(placement);
      // The video closes inside the call, before true is returned, so the request's callback has
      // already run when Pay returns.
      onClosed(video == Video::Watched);
      return true;
    };
    return ways;
  }
};

// What the request heard.
struct Heard {
  std::vector<Means> earned;
  int declined = 0;
};

RewardPayment::Request RequestFor(const std::string& placement, Heard& heard, eng::GameObject* marker, bool camera) {
  RewardPayment::Request request;
  request.placement = placement;
  request.onEarned = [&heard](Means means) { heard.earned.push_back(means); };
  request.onDeclined = [&heard] { ++heard.declined; };
  request.badgeMarker = marker;
  request.cameraBadge = camera;
  return request;
}

// The fields up to video set up the scene; those from route on are what the payment must produce.
struct PayCase {
  const char* name;
  bool hub;
  int tickets;
  Video video;
  Route route;
  std::vector<Means> earned;
  int declined;
  int ticketsAfter;
  int videosAsked;
};

class RewardPaymentTest : public ::testing::TestWithParam<PayCase> {
 protected:
  eng::testing::World world;
};

TEST_P(RewardPaymentTest, ATicketPaysAtOnceElseTheVideoDecides) {
  const PayCase& c = GetParam();
  world.Load(R"({"objects": [{"id": "Button"}]})");
  eng::GameObject* button = world.FindObject("Button");
  FakeScene scene;
  scene.hub = c.hub;
  scene.tickets = c.tickets;
  scene.video = c.video;
  Heard heard;
  eng::Time::set_timeScale(0);  // the caller's pause

  const Route route = RewardPayment::Pay(scene.Ways(), RequestFor("PlaneRevive", heard, button, true));

  EXPECT_EQ(route, c.route);
  EXPECT_EQ(heard.earned, c.earned);
  EXPECT_EQ(heard.declined, c.declined);
  EXPECT_EQ(scene.tickets, c.ticketsAfter);
  EXPECT_EQ(static_cast<int>(scene.videosAt.size()), c.videosAsked);
  for (const std::string& at : scene.videosAt) EXPECT_EQ(at, "PlaneRevive");
  if (route == Route::Ticket) {
    EXPECT_EQ(scene.spentAt, std::vector<std::string>{"PlaneRevive"});
    EXPECT_EQ(scene.badgesAt, std::vector<eng::GameObject*>{button});
    EXPECT_EQ(scene.cameraBadges, std::vector<bool>{true});
    // A ticket payment lifts the pause set above, taking the time scale from 0 to 1.
    EXPECT_EQ(eng::Time::timeScale(), 1);
  } else {
    // No ticket is spent and no badge plays when the ticket did not pay.
    EXPECT_TRUE(scene.spentAt.empty());
    EXPECT_TRUE(scene.badgesAt.empty());
  }
}

// With 3 tickets, one is spent and 2 remain, and the video isn't asked for although it is set to
// Declined. Declined and Failed look alike to the request, one onDeclined call each, while
// Unavailable calls neither callback. Without a hub even a watchable video is left alone and the 3
// tickets stay.
INSTANTIATE_TEST_SUITE_P(
    RewardPaymentCases, RewardPaymentTest,
    ::testing::Values(
        PayCase{"NoTicketVideoWatched", true, 0, Video::Watched, Route::Video, {Means::Video}, 0, 0, 1},
        PayCase{"NoTicketVideoDeclined", true, 0, Video::Declined, Route::Video, {}, 1, 0, 1},
        PayCase{"NoTicketVideoFailed", true, 0, Video::Failed, Route::Video, {}, 1, 0, 1},
        PayCase{"NoTicketNoVideoReady", true, 0, Video::Unavailable, Route::NoVideo, {}, 0, 0, 0},
        PayCase{"OneTicketPaysAndNoneIsLeft", true, 1, Video::Watched, Route::Ticket, {Means::Ticket}, 0, 0, 0},
        PayCase{
            "OneTicketPaysWhenNoVideoIsReady", true, 1, Video::Unavailable, Route::Ticket, {Means::Ticket}, 0, 0, 0},
        PayCase{"ManyTicketsSpendOnlyOne", true, 3, Video::Declined, Route::Ticket, {Means::Ticket}, 0, 2, 0},
        PayCase{"NoTicketHubDoesNothing", false, 3, Video::Watched, Route::Nothing, {}, 0, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RewardPaymentSequenceTest, TheLastTicketPaysOnceAndTheNextPressPlaysTheVideo) {
  eng::testing::World world;
  FakeScene scene;
  scene.tickets = 1;
  Heard heard;
  EXPECT_EQ(RewardPayment::Pay(scene.Ways(), RequestFor("Get50BrickRV", heard, nullptr, false)), Route::Ticket);
  // The first press took the count from 1 to 0, so the same request now falls through to the
  // video.
  EXPECT_EQ(RewardPayment::Pay(scene.Ways(), RequestFor("Get50BrickRV", heard, nullptr, false)), Route::Video);
  EXPECT_EQ(heard.earned, (std::vector<Means>{Means::Ticket, Means::Video}));
  EXPECT_EQ(scene.spentAt, std::vector<std::string>{"Get50BrickRV"});
  EXPECT_EQ(scene.videosAt, std::vector<std::string>{"Get50BrickRV"});
  // One entry for two payments: the video brought no badge.
  EXPECT_EQ(scene.cameraBadges, std::vector<bool>{false});
}

TEST(RewardPaymentSequenceTest, AButtonTheRewardDestroysGetsNoBadgeOnIt) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "Button"}]})");
  FakeScene scene;
  scene.tickets = 2;
  RewardPayment::Request request;
  request.placement = "Instant_LootBox";
  // The reward destroys the button that the badge was to be placed on. The badge comes after the
  // reward, so it must be played with a null marker and not with a pointer to the dead object.
  request.onEarned = [&world](Means) { eng::Object::DestroyImmediate(world.FindObject("Button")); };
  request.badgeMarker = world.FindObject("Button");
  EXPECT_EQ(RewardPayment::Pay(scene.Ways(), std::move(request)), Route::Ticket);
  EXPECT_EQ(scene.badgesAt, std::vector<eng::GameObject*>{nullptr});
  EXPECT_EQ(scene.tickets, 1);
}

TEST(RewardPaymentSequenceTest, ARequestWithoutCallbacksStillSpendsItsTicket) {
  eng::testing::World world;
  FakeScene scene;
  scene.tickets = 1;
  RewardPayment::Request request;
  request.placement = "DoubleGun";
  // Calling an empty std::function throws std::bad_function_call, so Pay has to check both
  // callbacks before use: onEarned on this ticket, onDeclined on the declined video below.
  EXPECT_EQ(RewardPayment::Pay(scene.Ways(), std::move(request)), Route::Ticket);
  EXPECT_EQ(scene.tickets, 0);
  scene.video = Video::Declined;
  RewardPayment::Request again;
  again.placement = "DoubleGun";
  EXPECT_EQ(RewardPayment::Pay(scene.Ways(), std::move(again)), Route::Video);
}

}  // namespace reward_payment_test
