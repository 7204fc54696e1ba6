/*
 * Tests how a backend reply, parsed from JSON, is merged over the built-in game settings by
 * CopyFrom. Texts and the minimum version are replaced only if the reply supplies them, whereas
 * flags are overwritten regardless. Each case starts from the same built-in values, so a kept
 * value can be told from a taken one.
 */
#include "core/gm/QelGmGameSettings.h"

#include <gtest/gtest.h>

#include "tests/support/LogRecorder.h"

namespace {

using Qelvane::Plugins::QelGameMaster::QelGmGameSettings;

// The main texts are distinct and the version is not zero, so a lost or mixed-up value shows in
// the checks.
QelGmGameSettings BuiltIn() {
  return QelGmGameSettings("social", "first", "payment", "", 0.1f, "com.drevna.zintar", true, true, true, false, false,
                           true);
}

TEST(QelGmGameSettingsTest, CopyingAReplyWithoutMembersKeepsTheTextsAndVersionButTakesEveryFlag) {
  QelGmGameSettings config = BuiltIn();
  // An absent text is distinguishable from a sent one and is skipped, but a flag has no absent
  // state and reads as false. A reply therefore has to send every flag that should stay on.
  config.CopyFrom(QelGmGameSettings::FromJsonText("{}"));
  EXPECT_EQ(config.SocialAppId(), "social");
  EXPECT_EQ(config.AttributionFirstOpenEventToken(), "first");
  EXPECT_EQ(config.AttributionPaymentInitEventToken(), "payment");
  EXPECT_EQ(config.AppStoreId(), "com.drevna.zintar");
  EXPECT_FLOAT_EQ(config.MinClientVersion(), 0.1f);
  EXPECT_FALSE(config.TrackProgress());
  EXPECT_FALSE(config.PushEnabled());
  EXPECT_FALSE(config.LiveTuneEnabled());
  EXPECT_FALSE(config.leaderboardEnabled) << "the flags are always taken";
}

TEST(QelGmGameSettingsTest, CopyingTakesEveryTextSentEvenAnEmptyOneAndANonZeroVersion) {
  QelGmGameSettings config = BuiltIn();
  // The JSON keys differ from the accessor names, so this also fixes which key feeds which value.
  // The empty first text replaces "social": being sent is what counts, not having content.
  config.CopyFrom(QelGmGameSettings::FromJsonText(
      R"({"facebookId":"","adjustFirstOpenEvent":"a1","adjustPaymentInitEvent":"p1","adjustGiftEvent":"g1",
          "minClientVersion":1.5,"appStoreId":"com.example.game","trackProgress":true,"pushEnabled":false,
          "liveTuneEnabled":true,"subscriptionEnabled":true,"crossPromotionEnabled":true,"leaderboardEnabled":true})"));
  EXPECT_EQ(config.SocialAppId(), "");
  EXPECT_EQ(config.AttributionFirstOpenEventToken(), "a1");
  EXPECT_EQ(config.AttributionPaymentInitEventToken(), "p1");
  EXPECT_EQ(config.AttributionGiftEventToken(), "g1");
  EXPECT_FLOAT_EQ(config.MinClientVersion(), 1.5f);
  EXPECT_EQ(config.AppStoreId(), "com.example.game");
  EXPECT_TRUE(config.TrackProgress());
  EXPECT_FALSE(config.PushEnabled());
  EXPECT_TRUE(config.LiveTuneEnabled());
  EXPECT_TRUE(config.SubscriptionEnabled());
  EXPECT_TRUE(config.CrossPromotionEnabled());
  EXPECT_TRUE(config.leaderboardEnabled);
}

TEST(QelGmGameSettingsTest, ATextOfTheWrongKindOrNullIsLeftAbsentAndAnUnreadableTextGivesNothing) {
  testing_support::LogRecorder recorder;
  QelGmGameSettings config = BuiltIn();
  // Nothing is converted: a number for a text, a null and the quoted "2" for the version all count
  // as not sent, so the minimum stays 0.1 instead of becoming 2.
  config.CopyFrom(QelGmGameSettings::FromJsonText(R"({"appStoreId":5,"facebookId":null,"minClientVersion":"2"})"));
  EXPECT_EQ(config.AppStoreId(), "com.drevna.zintar");
  EXPECT_EQ(config.SocialAppId(), "social");
  EXPECT_FLOAT_EQ(config.MinClientVersion(), 0.1f);
  // This is valid JSON, but its root is an array instead of an object. It logs an error and yields
  // settings without texts, so copying them leaves the store id alone.
  config.CopyFrom(QelGmGameSettings::FromJsonText("[1]"));
  EXPECT_EQ(config.AppStoreId(), "com.drevna.zintar");
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "The backend's game settings cannot be read"));
}

}  // namespace
