/*
 * Lists the remote keys as rows of a macro, beside the defaults too long for a row and the bounds
 * that Int rows refer to. VANTAGE_REMOTE_KEYS produces nothing by itself: its user passes in a
 * macro of six parameters, and the preprocessor applies it to each row in turn with no separator
 * between the results. The getter declarations and the getter bodies both come from such
 * expansions, so adding a row adds both. The long defaults are written with their full namespace
 * in the rows, because a row may be expanded in any scope.
 */
#pragma once
// The one table of remote configuration keys. Every other view of them (the
// record and its defaults, the JSON names, the typed getters) is generated from
// these rows, so they cannot drift apart.
//
// Row: X(key, type, default, getter, rule, range)
//   type     Int (32-bit signed), Float (32-bit) or String
//   getter   name of the RemoteConfigWrapper getter (unused for NoGetter)
//   rule     Stored         the value unchanged
//            NonZero        a switch, on for every value but 0
//            EqualsOne      a switch, on only for 1
//            Table          JSON text, or "outfile:<name>" for a packed table
//            TrimmedIntegers, TrimmedNumbers, IntegersEmptyAllowed,
//            IntegersEmptyRefused, TrimmedTexts, TextsEmptyAllowed,
//            TrimmedTextsEmptyKept   comma lists (see RemoteLists.h)
//            NoGetter       kept in the record, read by nobody
//   range    the values an Int key takes (RemoteRanges below); None for the
//            other types. Remote data outside it gives the key's default.
#include <cstdint>

namespace Game::Configs {

// Outfit skin ids in reward order; default of four order keys.
inline constexpr const char* kDefaultOutfitOrder =
    "11,9,4,12,7,5,10,8,6,23,35,36,24,33,37,22,34,38,43,47,63,44,45,64,42,46,65,61,74,84,62,72,85,60,73,86,58,41,"
    "54,59,39,55,57,40,56,76,80,81,77,78,82,75,79,83,26,53,66,15,51,67,25,52,68,31,29,16,32,27,17,30,28,18";

// Default of booster_weapon_to_level_mapping. That key follows the Stored rule, so its getter
// hands this JSON on as text: a syntax slip here goes unnoticed until the text is parsed, and an
// "outfile:" value would not be looked up as a table. The entries run in rising level order, 2, 9
// and 16. Id 11 stands in two of them, at levels 2 and 16, so an id does not identify an entry,
// and code that indexed the entries by id would lose one of the two.
inline constexpr const char* kDefaultBoosterWeaponMapping =
    "{\"mappings\":[{\"id\":11, \"level\": 2}, {\"id\": 8, \"level\": 9}, {\"id\": 11, \"level\": 16}]}";

// Default of event_gears_levels: 27 numbers, 1 to 29 without 10 and 20. The key follows the
// IntegersEmptyRefused rule, so the getter splits this at the commas and keeps the order and any
// duplicates. A bad item spoils the whole list rather than just itself: "1,2,x" gives no items at
// all, not 1 and 2. A blank text also gives an empty list and is logged as an error, so callers
// must cope with a list of no items although this default has many.
inline constexpr const char* kDefaultEventGearsLevels =
    "1,2,3,4,5,6,7,8,9,11,12,13,14,15,16,17,18,19,21,22,23,24,25,26,27,28,29";

// An inclusive pair of bounds for an Int key. Both ends must count as inside: the unlock keys
// default to 1,000,000, which is exactly the upper end of Level, and an exclusive test would
// reject that value. The constants below fill the pair by position, lower bound first, and swapped
// numbers would still compile while describing a range that no value meets. The macros that
// declare and define the getters ignore the range column, so a getter returns whatever the record
// holds, and a bound has to be applied before a value is stored there.
struct RemoteRange {
  // The smallest value taken. It decides whether a key may go negative at all: -1 for
  // shield_period lies inside Period and reaches the callers, whereas -1 for
  // purchases_money_small_amount lies below Money and gives that key's default, 400. Raising it
  // for Level, Period or Count would therefore take away negative values that callers give a
  // meaning to, and lowering it for Money or Seconds would let through values those callers do not
  // expect.
  int32_t min;
  // The largest value taken. For levels_on_stage 500 is still used, while 501 gives the default
  // 10; for chunks_per_level 30 is used and 31 gives 3. A value beyond the bound is replaced by
  // the default, not cut down to the bound. The limit of 1,000,000 leaves much room below the
  // 32-bit maximum of 2,147,483,647: a level of 1,000,000 plus a key of the same size is only
  // 2,000,000. Redo that sum before widening a range whose keys are added to or multiplied by
  // other numbers.
  int32_t max;
};

// What an integer key may hold. The bounds keep a level number plus or minus
// a key inside 32 bits at the callers, and stop a key from sizing a stage, a
// level or a list beyond what the game can hold. Inside them the callers give
// 0 and, for levels, periods and counts, negative values a meaning or a logged
// fallback of their own; money and time are never negative.
namespace RemoteRanges {
// Fills the sixth column of the Float and String rows, since the macros applied to the rows take
// six arguments. It is an ordinary RemoteRange and nothing in its value marks it as special: put
// on an Int row it would read as "only 0 is allowed", and even a default such as the 6 of
// shield_period would lie outside it. Float keys therefore have no bounds in this table;
// movement_speed_min and movement_speed_max, for example, are not held in order by anything here.
inline constexpr RemoteRange None{0, 0};                 // not an integer key
// Spans the whole int32_t type, so a value that fits the type is never refused. For the switches
// this leaves the decision to the rule: a 2 reaches the getter, where boss_levels_enabled
// (NonZero) reads it as on and free_try_gun (EqualsOne) reads it as off. A range of 0 to 1 would
// instead turn that 2 into the key's default. For ids it means that nothing here tells whether the
// id exists; whoever looks up skin_default_head or starter_pack_restore_gun_id has to handle an
// unknown one.
inline constexpr RemoteRange Any{INT32_MIN, INT32_MAX};  // switches, ids, versions
// A level number; the unlock keys' default, 1,000,000, is the level no player reaches.
inline constexpr RemoteRange Level{-1'000'000, 1'000'000};
// Levels or rewards per step of a rotation.
inline constexpr RemoteRange Period{-1'000'000, 1'000'000};
// Steps, counts and amounts of energy, shields or gears.
inline constexpr RemoteRange Count{-1'000'000, 1'000'000};
// Money per enemy or per pack.
inline constexpr RemoteRange Money{0, 1'000'000};
// Offer durations and pauses: at most ten years.
inline constexpr RemoteRange Seconds{0, 315'360'000};
// Used by purchases_discount alone, whose default is 80. The key is a whole number and its getter
// does not scale it, so a reader gets 80 and not 0.8. Both ends are allowed, so the reader must
// cope with no discount and with a full one. A value outside is not moved to the nearer end: 120
// gives 80 rather than 100, and -5 gives 80 rather than 0.
inline constexpr RemoteRange Percent{0, 100};
// Levels per stage: a stage must fit in the 500-level period that places the
// cottage levels, and every stage plan is stored with the progress.
inline constexpr RemoteRange StageLength{0, 500};
// Chunks of a generated level, each built and kept for the whole round.
inline constexpr RemoteRange LevelChunks{0, 30};
}  // namespace RemoteRanges

}  // namespace Game::Configs

// clang-format off
#define VANTAGE_REMOTE_KEYS(X) \
  X(rate_us_after_level, Int, 2, RateUsAfterLevel, Stored, Level) \
  X(chunks_per_level, Int, 3, ChunksPerLevel, Stored, LevelChunks) \
  X(ignored_patterns, String, "", IgnoredPatterns, Stored, None) \
  X(tutorial_levels_mask, String, "", TutorialLevelsMask, Stored, None) \
  X(levels_config_path, String, "KelvarroLevelsConfig2", LevelsConfigPath, Stored, None) \
  X(level_ball_unlock_steps_1, Int, 4, LevelBallUnlockSteps1, Stored, Count) \
  X(level_ball_unlock_steps_2, Int, 7, LevelBallUnlockSteps2, Stored, Count) \
  X(level_ball_unlock_steps_3, Int, 7, LevelBallUnlockSteps3, Stored, Count) \
  X(second_until_show_close_button_rate_game_android, Float, 2.0f, SecondsUntilShowCloseButtonRateGameAndroid, Stored, None) \
  X(unlock_level_missions, Int, 1000000, UnlockLevelMissions, Stored, Level) \
  X(unlock_level_garage, Int, 1000000, UnlockLevelGarage, Stored, Level) \
  X(unlock_level_characters, Int, 1000000, UnlockLevelOutfits, Stored, Level) \
  X(unlock_level_guns, Int, 1000000, UnlockLevelGuns, Stored, Level) \
  X(enemies_to_money_multiplier, Int, 5, EnemiesToMoneyMultiplier, Stored, Money) \
  X(armored_to_money_multiplier, Int, 10, ArmoredToMoneyMultiplier, Stored, Money) \
  X(boss_to_money_multiplier, Int, 15, BossToMoneyMultiplier, Stored, Money) \
  X(hostages_to_money_multiplier, Int, 10, HostagesToMoneyMultiplier, Stored, Money) \
  X(gameovers_before_skip_button, Int, 2, GamoversBeforeSkipButton, Stored, Count) \
  X(shield_start_level, Int, 6, ShieldStartLevel, Stored, Level) \
  X(shield_period, Int, 6, ShieldPeriod, Stored, Period) \
  X(shield_lose_period, Int, 2, ShieldLosePeriod, Stored, Period) \
  X(weaponbooster_start_level, Int, 2, WeaponboosterStartLevel, Stored, Level) \
  X(booster_weapon_to_level_mapping, String, ::Game::Configs::kDefaultBoosterWeaponMapping, BoosterWeaponToLevelMapping, Stored, None) \
  X(try_gun_min_level, Int, 17, TryGunMinLevel, Stored, Level) \
  X(try_gun_period, Int, 10, TryGunPeriod, Stored, Period) \
  X(try_gun_sequence, String, "automate:26,shotgun:26", TryGunSequence, Stored, None) \
  X(winscreen_sequence, String, "x3,x3,chests,x3,x3,x3,x3", WinscreenSequence, Stored, None) \
  X(clothes_customize_start_level, Int, 1, ClothesCustomizeStartLevel, Stored, Level) \
  X(gunshop_start_level, Int, 3, GunShopStartLevel, Stored, Level) \
  X(money_x3_start_level, Int, 3, MoneyX3StartLevel, Stored, Level) \
  X(chests_start_level, Int, 5, ChestsStartLevel, Stored, Level) \
  X(winscreen_chests_rewards, String, "outfile:winscreen_chest_rewards", WinscreenChestsRewards, Table, None) \
  X(winscreen_boss_blue_chests_rewards, String, "outfile:winscreen_chest_rewards", WinscreenBossBlueChestsRewards, Table, None) \
  X(winscreen_boss_golden_chests_rewards, String, "outfile:winscreen_chest_rewards", WinscreenBossGoldenChestsRewards, Table, None) \
  X(winscreen_sequence_start, Int, 3, WinscreenSequenceStart, Stored, Level) \
  X(shield_booster_maxcount, Int, 3, ShieldBoosterMaxCount, Stored, Count) \
  X(weapon_cost_config, String, "outfile:weapons_cost", WeaponsCostConfig, Table, None) \
  X(adaptive_difficulty_start_level, Int, 2, AdaptiveDifficultyStartLevel, Stored, Level) \
  X(movement_speed_min, Float, 30.0f, DifficultyMin, Stored, None) \
  X(movement_speed_max, Float, 50.0f, DifficultyMax, Stored, None) \
  X(movement_speed_default, Float, 40.0f, MovementSpeedDefault, Stored, None) \
  X(hard_mode_threshold, Float, 45.0f, HardModeThreshold, Stored, None) \
  X(easy_mode_threshold, Float, 35.0f, EasyModeThreshold, Stored, None) \
  X(victory_step_sequence, String, "[5,2,1]", VictoryStepSequence, TrimmedNumbers, None) \
  X(lose_step_sequence, String, "[5,2,1]", LoseStepSequence, TrimmedNumbers, None) \
  X(shield_lose_step_sequence, String, "4,2", ShieldLoseStepSequence, TrimmedNumbers, None) \
  X(use_default_difficulty_system, Int, 0, UseDefaultDifficultySystem, NonZero, Any) \
  X(predefined_levels_loserates, String, "outfile:predefined_levels_loserates", PredefinedLevelsLoseRates, Table, None) \
  X(random_levels_loserates, String, "outfile:random_levels_loserates", RandomLevelsLoseRates, Table, None) \
  X(difficulty_step_win_multiplier, Float, 4.0f, DifficultyStepWinMultiplier, Stored, None) \
  X(difficulty_step_lose_multiplier, Float, 8.0f, DifficultyStepLoseMultiplier, Stored, None) \
  X(difficulty_max_deceleration_coefficient, Float, 0.6666667f, DifficultyMaxDecelerationCoefficient, Stored, None) \
  X(shields_change_difficulty, Int, 0, ShieldsChangeDifficulty, NonZero, Any) \
  X(max_helicopter_speed, Float, 45.0f, MaxHelicopterSpeed, Stored, None) \
  X(change_difficulty_by_deceleration_on, Int, 0, ChangeDifficultyByDecelerationOn, NonZero, Any) \
  X(delay_continue_boosters, Float, 3.0f, DelayContinueBoosters, Stored, None) \
  X(delay_continue, Float, 2.0f, DelayContinue, Stored, None) \
  X(allow_hostage_chunk_every_level, Int, 4, AllowHostageChunkEveryLevel, Stored, Period) \
  X(shots_haptic_enabled, Int, 1, ShotsHapticEnabled, NonZero, Any) \
  X(explosions_haptic_enabled, Int, 1, ExplosionsHapticEnabled, NonZero, Any) \
  X(character_skin_order, String, ::Game::Configs::kDefaultOutfitOrder, CharacterSkinOrder, Stored, None) \
  X(heads_customize_order, String, ::Game::Configs::kDefaultOutfitOrder, HeadsCustomizeOrder, TrimmedIntegers, None) \
  X(bodies_customize_order, String, ::Game::Configs::kDefaultOutfitOrder, BodiesCustomizeOrder, TrimmedIntegers, None) \
  X(legs_customize_order, String, ::Game::Configs::kDefaultOutfitOrder, LegsCustomizeOrder, TrimmedIntegers, None) \
  X(hide_banners_on_low_config, Int, 0, HideBannersOnLowConfig, Stored, Any) \
  X(blood_default_settings, Int, 1, BloodDefaultSettings, Stored, Any) \
  X(skin_default_head, Int, 1, SkinDefaultHead, Stored, Any) \
  X(skin_default_body, Int, 2, SkinDefaultBody, Stored, Any) \
  X(skin_default_legs, Int, 3, SkinDefaultLegs, Stored, Any) \
  X(health_level_by_level, String, "2000000,3000000", HealthLevelByLevel, Stored, None) \
  X(excluded_wepons, String, "", ExcludedWeaponIds, TrimmedIntegers, None) \
  X(levels_on_stage, Int, 10, LevelsOnStage, Stored, StageLength) \
  X(boss_levels_enabled, Int, 1, BossLevelsEnabled, NonZero, Any) \
  X(overridden_levels, String, "outfile:overridden_levels", OverriddenLevels, Table, None) \
  X(show_tolv_promo, Int, 1, ShowTolvPromo, NonZero, Any) \
  X(first_world_switch, Int, 21, FirstWorldSwitch, Stored, Level) \
  X(world_switch_period, Int, 20, WorldSwitchPeriod, Stored, Period) \
  X(world_sequence, String, "cuba,winter,default", WorldSequence, TrimmedTexts, None) \
  X(world_default, String, "default", WorldDefault, Stored, None) \
  X(world_switch_period_override, String, "cottages,10", WorldSwitchPeriodOverride, Stored, None) \
  X(world_terrorist_skin, String, "", WorldTerroristSkin, NoGetter, None) \
  X(force_world, String, "", ForceWorld, Stored, None) \
  X(default_terrorist_skin, String, "", DefaultTerroristSkin, Stored, None) \
  X(world_heroic_skin, String, "", WorldHeroicSkin, NoGetter, None) \
  X(default_heroic_skin, String, "", DefaultHeroicSkin, Stored, None) \
  X(bonus_levels, String, "outfile:bonus_levels", BonusLevels, Table, None) \
  X(bonus_levels_rotation, String, "", BonusLevelsRotation, TextsEmptyAllowed, None) \
  X(bonus_levels_enabled, Int, 1, BonusLevelsEnabled, NonZero, Any) \
  X(purchases_money_small_id, String, "in.app.money.opt1.usd3", PurchasesMoneySmallId, Stored, None) \
  X(purchases_money_big_id, String, "in.app.money.opt2.usd10", PurchasesMoneyBigId, Stored, None) \
  X(purchases_money_huge_id, String, "in.app.money.opt2.usd10", PurchasesMoneyHugeId, Stored, None) \
  X(purchases_money_small_amount, Int, 400, PurchasesMoneySmallAmount, Stored, Money) \
  X(purchases_money_big_amount, Int, 4000, PurchasesMoneyBigAmount, Stored, Money) \
  X(purchases_money_huge_amount, Int, 10000, PurchasesMoneyHugeAmount, Stored, Money) \
  X(purchases_gun_offer_from_level, Int, 1, PurchasesGunOfferFromLevel, Stored, Level) \
  X(purchases_discount, Int, 80, PurchasesDiscount, Stored, Percent) \
  X(starter_pack_time_seconds, Int, 28800, StarterPackTimeSeconds, Stored, Seconds) \
  X(starter_pack_restore_gun_id, Int, 11, StarterPackRestoreGunId, Stored, Any) \
  X(starter_pack_inapp_id, String, "in.app.starter.usd1", StarterPackInappId, Stored, None) \
  X(gun_offer_time_seconds, Int, 900, GunOfferTimeSeconds, Stored, Seconds) \
  X(winscreen_helicopter_frequency, Int, 5, WinscreenHelicopterFrequency, Stored, Period) \
  X(winscreen_helicopter_steps, Int, 5, WinscreenHelicopterSteps, Stored, Count) \
  X(winscreen_helicopter_start_after, Int, 3, WinscreenHelicopterStartAfter, Stored, Count) \
  X(helicopter_skins_order, String, "1,2,3,4,5,6,15,12,13,7,10,14,9,8,11", HelicopterSkinsOrder, IntegersEmptyAllowed, None) \
  X(hard_levels_in_stage, String, "200,2,300,3", HardLevelsInStage, Stored, None) \
  X(killcam_pause_active, Int, 1, KillCamPauseActive, NonZero, Any) \
  X(killcam_pause_seconds, Int, 5, KillCamPauseSeconds, Stored, Seconds) \
  X(killcam_min_chunks, Int, 3, KillCamMinChunks, Stored, Count) \
  X(event_data_config, String, "outfile:event_data_config", EventDataConfig, Table, None) \
  X(event_min_level, Int, 21, EventMinLevel, Stored, Level) \
  X(energy_limit, Int, 50, EnergyLimit, Stored, Count) \
  X(event_start_energy, Int, 18, EventStartEnergy, Stored, Count) \
  X(event_level_energy_cost, Int, 5, EventLevelEnergyCost, Stored, Count) \
  X(event_free_energy_count, Int, 10, EventFreeEnergyCount, Stored, Count) \
  X(event_payed_energy_count, Int, 300, EventPayedEnergyCount, Stored, Count) \
  X(event_energy_pack_id, String, "in.app.event.energy.usd3", EventEnergyPackId, Stored, None) \
  X(event_wave_rewards_config, String, "outfile:event_wave_rewards_config", EventWaveRewardsConfig, Table, None) \
  X(shift_event_rewards, Int, 0, ShiftEventRewards, NonZero, Any) \
  X(event_wave_money_rewards, String, "1500,2000,2500", EventWaveMoneyRewards, IntegersEmptyRefused, None) \
  X(event_wave_gears_rewards, String, "35,65,100", EventWaveGearsRewards, IntegersEmptyRefused, None) \
  X(event_shields_active, Int, 0, EventShieldsActive, NonZero, Any) \
  X(event_seconds_before_close_button, Float, 3.0f, EventSecondsBeforeCloseButton, Stored, None) \
  X(event_levels_config, String, "outfile:event_levels_config", EventLevelsConfig, Table, None) \
  X(event_gears_levels, String, ::Game::Configs::kDefaultEventGearsLevels, EventGearsLevels, IntegersEmptyRefused, None) \
  X(event_level_gears_reward, Int, 1, EventLevelsGearsReward, Stored, Count) \
  X(shields_payed_count, Int, 30, ShieldsPayedCount, Stored, Count) \
  X(shields_payed_purchase_id, String, "in.app.shields.opt1.usd3", ShieldsPayedPurchaseId, Stored, None) \
  X(gears_offer_count, Int, 250, GearsOfferCount, Stored, Count) \
  X(gears_offer_purchase_id, String, "in.app.gears.opt1.usd5", GearsOfferPurchaseId, Stored, None) \
  X(gears_offer_duration_seconds, Int, 14400, GearsOfferDurationSeconds, Stored, Seconds) \
  X(gears_offer_interval_seconds, Int, 172800, GearsOfferIntervalSeconds, Stored, Seconds) \
  X(guns_order_soft, String, "2,3,19,4,10,8,5,11,49,6,38,12,24,43,13,48,15,22,44,47", GunsOrderSoft, IntegersEmptyRefused, None) \
  X(guns_order_gears_and_soft, String, "7,20,21,9,28,42,14,51,29,40,17,27,30,39,23,45,50,41,85,25,31,46,52", GunsOrderGearsAndSoft, IntegersEmptyRefused, None) \
  X(guns_order_buy_count_before_gears, Int, 5, GunsOrderBuyCountBeforeGears, Stored, Count) \
  X(cover_mode_generate_random_levels, Int, 1, CoverModeGenerateRandomLevels, NonZero, Any) \
  X(cover_mode_enemies_to_money_multiplier, Int, 1, EnemiesToMoneyMultiplierCover, Stored, Money) \
  X(cover_mode_armored_to_money_multiplier, Int, 5, ArmoredToMoneyMultiplierCover, Stored, Money) \
  X(cover_mode_boss_to_money_multiplier, Int, 5, BossToMoneyMultiplierCover, Stored, Money) \
  X(cover_mode_big_enemy_to_money_multiplier, Int, 1, CoverModeBigEnemyToMoneyMultiplier, Stored, Money) \
  X(cover_mode_hostages_to_money_multiplier, Int, 1, HostagesToMoneyMultiplierCover, Stored, Money) \
  X(cover_mode_bullet_speed_modifier, Float, 1.0f, CoverModeBulletSpeedModifier, Stored, None) \
  X(cover_mode_shoot_rate_modifier, Float, 1.0f, CoverModeShootRateModifier, Stored, None) \
  X(cover_mode_burst_rate_modifier, Float, 1.0f, CoverModeBurstRateModifier, Stored, None) \
  X(cover_mode_shake_strength_modifier, Float, 0.1f, CoverModeShakeStrengthModifier, Stored, None) \
  X(cover_mode_dispersion_modifier, Float, 1.0f, CoverModeDispersionModifier, Stored, None) \
  X(cover_mode_explosion_slowdown, Int, 1, CoverModeExplosionSlowdown, NonZero, Any) \
  X(performance_check_version, Int, 0, PerformanceCheckVersion, Stored, Any) \
  X(overridden_skins, String, "", OverriddenSkins, Stored, None) \
  X(push_notification_popup_level_index, Int, 0, PushNotificationPopupLevelIndex, Stored, Level) \
  X(cover_first_world_switch, Int, 15, CoverFirstWorldSwitch, Stored, Level) \
  X(cover_world_switch_period, Int, 10, CoverWorldSwitchPeriod, Stored, Period) \
  X(cover_world_sequence, String, "cover_mode_default,cover_mode_light", CoverWorldSequence, Stored, None) \
  X(cover_world_default, String, "cover_mode_light", CoverWorldDefault, Stored, None) \
  X(random_hostage_levels, Int, 1, RandomHostageLevels, Stored, Count) \
  X(random_cover_levels, Int, 3, RandomCoverLevels, Stored, Count) \
  X(default_hostage_skin, String, "Hostaqge_Girl", DefaultHostageSkin, Stored, None) \
  X(default_hostage_skin_cover, String, "Hostaqge_Girl", DefaultHostageSkinCover, Stored, None) \
  X(cover_hostage_skin_order, String, "Hostaqge_Girl", CoverHostageSkinOrder, TrimmedTextsEmptyKept, None) \
  X(cover_hostage_skin_change_period, Int, 5, CoverHostageSkinChangePeriod, Stored, Period) \
  X(cover_hostage_skin_change_start, Int, 9999, CoverHostageSkinChangeStart, Stored, Level) \
  X(free_try_gun, Int, 0, FreeTryGun, EqualsOne, Any) \
  X(free_bonus_level, Int, 0, FreeBonusLevel, EqualsOne, Any) \
  X(free_customization, Int, 0, FreeCustomization, EqualsOne, Any) \
  X(free_helicopter_skin, Int, 0, FreeHelicopterSkin, EqualsOne, Any) \
  X(cover_shields_active, Int, 1, CoverShieldsActive, EqualsOne, Any) \
  X(agent_warning_distance, Float, 3.0f, AgentWarningDistance, Stored, None) \
  X(agent_warning_timescale, Float, 0.2f, AgentWarningTimescale, Stored, None) \
  X(agent_warning_dot, Float, 0.7f, AgentWarningDot, Stored, None) \
  X(not_enough_gears_shop, Int, 0, NotEnoughGearsShop, EqualsOne, Any) \
  X(start_pack_extended, Int, 0, StarterPackExtended, EqualsOne, Any) \
  X(start_pack_extended_skin, String, "118,119,120", StarterPackExtendedSkin, Stored, None) \
  X(start_pack_extended_shields, Int, 20, StarterPackExtendedShields, Stored, Count) \
  X(gun_offer_extended_slot1, String, "shield,skin,helicopter", GunOfferExtendedSlot1, Stored, None) \
  X(gun_offer_extended_slot2, String, "skin,helicopter,shield", GunOfferExtendedSlot2, Stored, None) \
  X(gun_offer_extended_shields, Int, 20, GunOfferExtendedShields, Stored, Count) \
  X(gun_offer_extended_helicopter_order, String, "1,2,3,4,5", GunOfferExtendedHelicopterOrder, IntegersEmptyAllowed, None) \
  X(gun_offer_extended_skin_order, String, "11,9,4", GunOfferExtendedSkinOrder, IntegersEmptyAllowed, None) \
  X(cover_banner_enabled, Int, 1, CoverBannerEnabled, NonZero, Any)
// clang-format on
