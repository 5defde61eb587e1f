#pragma once
// The one table of remote configuration keys. Every other view of them (the
// record and its defaults, the JSON names, the typed getters) is generated from
// these rows, so they cannot drift apart.
//
// Row: X(key, type, default, getter, rule)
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

namespace Game::Configs {

// Outfit skin ids in reward order; default of four order keys.
inline constexpr const char* kDefaultOutfitOrder =
    "11,9,4,12,7,5,10,8,6,23,35,36,24,33,37,22,34,38,43,47,63,44,45,64,42,46,65,61,74,84,62,72,85,60,73,86,58,41,"
    "54,59,39,55,57,40,56,76,80,81,77,78,82,75,79,83,26,53,66,15,51,67,25,52,68,31,29,16,32,27,17,30,28,18";

inline constexpr const char* kDefaultBoosterWeaponMapping =
    "{\"mappings\":[{\"id\":11, \"level\": 2}, {\"id\": 8, \"level\": 9}, {\"id\": 11, \"level\": 16}]}";

inline constexpr const char* kDefaultEventGearsLevels =
    "1,2,3,4,5,6,7,8,9,11,12,13,14,15,16,17,18,19,21,22,23,24,25,26,27,28,29";

}  // namespace Game::Configs

// clang-format off
#define VANTAGE_REMOTE_KEYS(X) \
  X(rate_us_after_level, Int, 2, RateUsAfterLevel, Stored) \
  X(chunks_per_level, Int, 3, ChunksPerLevel, Stored) \
  X(ignored_patterns, String, "", IgnoredPatterns, Stored) \
  X(tutorial_levels_mask, String, "", TutorialLevelsMask, Stored) \
  X(levels_config_path, String, "KelvarroLevelsConfig2", LevelsConfigPath, Stored) \
  X(level_ball_unlock_steps_1, Int, 4, LevelBallUnlockSteps1, Stored) \
  X(level_ball_unlock_steps_2, Int, 7, LevelBallUnlockSteps2, Stored) \
  X(level_ball_unlock_steps_3, Int, 7, LevelBallUnlockSteps3, Stored) \
  X(second_until_show_close_button_rate_game_android, Float, 2.0f, SecondsUntilShowCloseButtonRateGameAndroid, Stored) \
  X(unlock_level_missions, Int, 1000000, UnlockLevelMissions, Stored) \
  X(unlock_level_garage, Int, 1000000, UnlockLevelGarage, Stored) \
  X(unlock_level_characters, Int, 1000000, UnlockLevelOutfits, Stored) \
  X(unlock_level_guns, Int, 1000000, UnlockLevelGuns, Stored) \
  X(enemies_to_money_multiplier, Int, 5, EnemiesToMoneyMultiplier, Stored) \
  X(armored_to_money_multiplier, Int, 10, ArmoredToMoneyMultiplier, Stored) \
  X(boss_to_money_multiplier, Int, 15, BossToMoneyMultiplier, Stored) \
  X(hostages_to_money_multiplier, Int, 10, HostagesToMoneyMultiplier, Stored) \
  X(gameovers_before_skip_button, Int, 2, GamoversBeforeSkipButton, Stored) \
  X(shield_start_level, Int, 6, ShieldStartLevel, Stored) \
  X(shield_period, Int, 6, ShieldPeriod, Stored) \
  X(shield_lose_period, Int, 2, ShieldLosePeriod, Stored) \
  X(weaponbooster_start_level, Int, 2, WeaponboosterStartLevel, Stored) \
  X(booster_weapon_to_level_mapping, String, ::Game::Configs::kDefaultBoosterWeaponMapping, BoosterWeaponToLevelMapping, Stored) \
  X(try_gun_min_level, Int, 17, TryGunMinLevel, Stored) \
  X(try_gun_period, Int, 10, TryGunPeriod, Stored) \
  X(try_gun_sequence, String, "automate:26,shotgun:26", TryGunSequence, Stored) \
  X(winscreen_sequence, String, "x3,x3,chests,x3,x3,x3,x3", WinscreenSequence, Stored) \
  X(clothes_customize_start_level, Int, 1, ClothesCustomizeStartLevel, Stored) \
  X(gunshop_start_level, Int, 3, GunShopStartLevel, Stored) \
  X(money_x3_start_level, Int, 3, MoneyX3StartLevel, Stored) \
  X(chests_start_level, Int, 5, ChestsStartLevel, Stored) \
  X(winscreen_chests_rewards, String, "outfile:winscreen_chest_rewards", WinscreenChestsRewards, Table) \
  X(winscreen_boss_blue_chests_rewards, String, "outfile:winscreen_chest_rewards", WinscreenBossBlueChestsRewards, Table) \
  X(winscreen_boss_golden_chests_rewards, String, "outfile:winscreen_chest_rewards", WinscreenBossGoldenChestsRewards, Table) \
  X(winscreen_sequence_start, Int, 3, WinscreenSequenceStart, Stored) \
  X(shield_booster_maxcount, Int, 3, ShieldBoosterMaxCount, Stored) \
  X(weapon_cost_config, String, "outfile:weapons_cost", WeaponsCostConfig, Table) \
  X(adaptive_difficulty_start_level, Int, 2, AdaptiveDifficultyStartLevel, Stored) \
  X(movement_speed_min, Float, 30.0f, DifficultyMin, Stored) \
  X(movement_speed_max, Float, 50.0f, DifficultyMax, Stored) \
  X(movement_speed_default, Float, 40.0f, MovementSpeedDefault, Stored) \
  X(hard_mode_threshold, Float, 45.0f, HardModeThreshold, Stored) \
  X(easy_mode_threshold, Float, 35.0f, EasyModeThreshold, Stored) \
  X(victory_step_sequence, String, "[5,2,1]", VictoryStepSequence, TrimmedNumbers) \
  X(lose_step_sequence, String, "[5,2,1]", LoseStepSequence, TrimmedNumbers) \
  X(shield_lose_step_sequence, String, "4,2", ShieldLoseStepSequence, TrimmedNumbers) \
  X(use_default_difficulty_system, Int, 0, UseDefaultDifficultySystem, NonZero) \
  X(predefined_levels_loserates, String, "outfile:predefined_levels_loserates", PredefinedLevelsLoseRates, Table) \
  X(random_levels_loserates, String, "outfile:random_levels_loserates", RandomLevelsLoseRates, Table) \
  X(difficulty_step_win_multiplier, Float, 4.0f, DifficultyStepWinMultiplier, Stored) \
  X(difficulty_step_lose_multiplier, Float, 8.0f, DifficultyStepLoseMultiplier, Stored) \
  X(difficulty_max_deceleration_coefficient, Float, 0.6666667f, DifficultyMaxDecelerationCoefficient, Stored) \
  X(shields_change_difficulty, Int, 0, ShieldsChangeDifficulty, NonZero) \
  X(max_helicopter_speed, Float, 45.0f, MaxHelicopterSpeed, Stored) \
  X(change_difficulty_by_deceleration_on, Int, 0, ChangeDifficultyByDecelerationOn, NonZero) \
  X(delay_continue_boosters, Float, 3.0f, DelayContinueBoosters, Stored) \
  X(delay_continue, Float, 2.0f, DelayContinue, Stored) \
  X(allow_hostage_chunk_every_level, Int, 4, AllowHostageChunkEveryLevel, Stored) \
  X(shots_haptic_enabled, Int, 1, ShotsHapticEnabled, NonZero) \
  X(explosions_haptic_enabled, Int, 1, ExplosionsHapticEnabled, NonZero) \
  X(character_skin_order, String, ::Game::Configs::kDefaultOutfitOrder, CharacterSkinOrder, Stored) \
  X(heads_customize_order, String, ::Game::Configs::kDefaultOutfitOrder, HeadsCustomizeOrder, TrimmedIntegers) \
  X(bodies_customize_order, String, ::Game::Configs::kDefaultOutfitOrder, BodiesCustomizeOrder, TrimmedIntegers) \
  X(legs_customize_order, String, ::Game::Configs::kDefaultOutfitOrder, LegsCustomizeOrder, TrimmedIntegers) \
  X(hide_banners_on_low_config, Int, 0, HideBannersOnLowConfig, Stored) \
  X(blood_default_settings, Int, 1, BloodDefaultSettings, Stored) \
  X(skin_default_head, Int, 1, SkinDefaultHead, Stored) \
  X(skin_default_body, Int, 2, SkinDefaultBody, Stored) \
  X(skin_default_legs, Int, 3, SkinDefaultLegs, Stored) \
  X(health_level_by_level, String, "2000000,3000000", HealthLevelByLevel, Stored) \
  X(excluded_wepons, String, "", ExcludedWeaponIds, TrimmedIntegers) \
  X(levels_on_stage, Int, 10, LevelsOnStage, Stored) \
  X(boss_levels_enabled, Int, 1, BossLevelsEnabled, NonZero) \
  X(overridden_levels, String, "outfile:overridden_levels", OverriddenLevels, Table) \
  X(show_tolv_promo, Int, 1, ShowTolvPromo, NonZero) \
  X(first_world_switch, Int, 21, FirstWorldSwitch, Stored) \
  X(world_switch_period, Int, 20, WorldSwitchPeriod, Stored) \
  X(world_sequence, String, "cuba,winter,default", WorldSequence, TrimmedTexts) \
  X(world_default, String, "default", WorldDefault, Stored) \
  X(world_switch_period_override, String, "cottages,10", WorldSwitchPeriodOverride, Stored) \
  X(world_terrorist_skin, String, "", WorldTerroristSkin, NoGetter) \
  X(force_world, String, "", ForceWorld, Stored) \
  X(default_terrorist_skin, String, "", DefaultTerroristSkin, Stored) \
  X(world_heroic_skin, String, "", WorldHeroicSkin, NoGetter) \
  X(default_heroic_skin, String, "", DefaultHeroicSkin, Stored) \
  X(bonus_levels, String, "outfile:bonus_levels", BonusLevels, Table) \
  X(bonus_levels_rotation, String, "", BonusLevelsRotation, TextsEmptyAllowed) \
  X(bonus_levels_enabled, Int, 1, BonusLevelsEnabled, NonZero) \
  X(purchases_money_small_id, String, "in.app.money.opt1.usd3", PurchasesMoneySmallId, Stored) \
  X(purchases_money_big_id, String, "in.app.money.opt2.usd10", PurchasesMoneyBigId, Stored) \
  X(purchases_money_huge_id, String, "in.app.money.opt2.usd10", PurchasesMoneyHugeId, Stored) \
  X(purchases_money_small_amount, Int, 400, PurchasesMoneySmallAmount, Stored) \
  X(purchases_money_big_amount, Int, 4000, PurchasesMoneyBigAmount, Stored) \
  X(purchases_money_huge_amount, Int, 10000, PurchasesMoneyHugeAmount, Stored) \
  X(purchases_gun_offer_from_level, Int, 1, PurchasesGunOfferFromLevel, Stored) \
  X(purchases_discount, Int, 80, PurchasesDiscount, Stored) \
  X(starter_pack_time_seconds, Int, 28800, StarterPackTimeSeconds, Stored) \
  X(starter_pack_restore_gun_id, Int, 11, StarterPackRestoreGunId, Stored) \
  X(starter_pack_inapp_id, String, "in.app.starter.usd1", StarterPackInappId, Stored) \
  X(gun_offer_time_seconds, Int, 900, GunOfferTimeSeconds, Stored) \
  X(winscreen_helicopter_frequency, Int, 5, WinscreenHelicopterFrequency, Stored) \
  X(winscreen_helicopter_steps, Int, 5, WinscreenHelicopterSteps, Stored) \
  X(winscreen_helicopter_start_after, Int, 3, WinscreenHelicopterStartAfter, Stored) \
  X(helicopter_skins_order, String, "1,2,3,4,5,6,15,12,13,7,10,14,9,8,11", HelicopterSkinsOrder, IntegersEmptyAllowed) \
  X(hard_levels_in_stage, String, "200,2,300,3", HardLevelsInStage, Stored) \
  X(killcam_pause_active, Int, 1, KillCamPauseActive, NonZero) \
  X(killcam_pause_seconds, Int, 5, KillCamPauseSeconds, Stored) \
  X(killcam_min_chunks, Int, 3, KillCamMinChunks, Stored) \
  X(event_data_config, String, "outfile:event_data_config", EventDataConfig, Table) \
  X(event_min_level, Int, 21, EventMinLevel, Stored) \
  X(energy_limit, Int, 50, EnergyLimit, Stored) \
  X(event_start_energy, Int, 18, EventStartEnergy, Stored) \
  X(event_level_energy_cost, Int, 5, EventLevelEnergyCost, Stored) \
  X(event_free_energy_count, Int, 10, EventFreeEnergyCount, Stored) \
  X(event_payed_energy_count, Int, 300, EventPayedEnergyCount, Stored) \
  X(event_energy_pack_id, String, "in.app.event.energy.usd3", EventEnergyPackId, Stored) \
  X(event_wave_rewards_config, String, "outfile:event_wave_rewards_config", EventWaveRewardsConfig, Table) \
  X(shift_event_rewards, Int, 0, ShiftEventRewards, NonZero) \
  X(event_wave_money_rewards, String, "1500,2000,2500", EventWaveMoneyRewards, IntegersEmptyRefused) \
  X(event_wave_gears_rewards, String, "35,65,100", EventWaveGearsRewards, IntegersEmptyRefused) \
  X(event_shields_active, Int, 0, EventShieldsActive, NonZero) \
  X(event_seconds_before_close_button, Float, 3.0f, EventSecondsBeforeCloseButton, Stored) \
  X(event_levels_config, String, "outfile:event_levels_config", EventLevelsConfig, Table) \
  X(event_gears_levels, String, ::Game::Configs::kDefaultEventGearsLevels, EventGearsLevels, IntegersEmptyRefused) \
  X(event_level_gears_reward, Int, 1, EventLevelsGearsReward, Stored) \
  X(shields_payed_count, Int, 30, ShieldsPayedCount, Stored) \
  X(shields_payed_purchase_id, String, "in.app.shields.opt1.usd3", ShieldsPayedPurchaseId, Stored) \
  X(gears_offer_count, Int, 250, GearsOfferCount, Stored) \
  X(gears_offer_purchase_id, String, "in.app.gears.opt1.usd5", GearsOfferPurchaseId, Stored) \
  X(gears_offer_duration_seconds, Int, 14400, GearsOfferDurationSeconds, Stored) \
  X(gears_offer_interval_seconds, Int, 172800, GearsOfferIntervalSeconds, Stored) \
  X(guns_order_soft, String, "2,3,19,4,10,8,5,11,49,6,38,12,24,43,13,48,15,22,44,47", GunsOrderSoft, IntegersEmptyRefused) \
  X(guns_order_gears_and_soft, String, "7,20,21,9,28,42,14,51,29,40,17,27,30,39,23,45,50,41,85,25,31,46,52", GunsOrderGearsAndSoft, IntegersEmptyRefused) \
  X(guns_order_buy_count_before_gears, Int, 5, GunsOrderBuyCountBeforeGears, Stored) \
  X(cover_mode_generate_random_levels, Int, 1, CoverModeGenerateRandomLevels, NonZero) \
  X(cover_mode_enemies_to_money_multiplier, Int, 1, EnemiesToMoneyMultiplierCover, Stored) \
  X(cover_mode_armored_to_money_multiplier, Int, 5, ArmoredToMoneyMultiplierCover, Stored) \
  X(cover_mode_boss_to_money_multiplier, Int, 5, BossToMoneyMultiplierCover, Stored) \
  X(cover_mode_big_enemy_to_money_multiplier, Int, 1, CoverModeBigEnemyToMoneyMultiplier, Stored) \
  X(cover_mode_hostages_to_money_multiplier, Int, 1, HostagesToMoneyMultiplierCover, Stored) \
  X(cover_mode_bullet_speed_modifier, Float, 1.0f, CoverModeBulletSpeedModifier, Stored) \
  X(cover_mode_shoot_rate_modifier, Float, 1.0f, CoverModeShootRateModifier, Stored) \
  X(cover_mode_burst_rate_modifier, Float, 1.0f, CoverModeBurstRateModifier, Stored) \
  X(cover_mode_shake_strength_modifier, Float, 0.1f, CoverModeShakeStrengthModifier, Stored) \
  X(cover_mode_dispersion_modifier, Float, 1.0f, CoverModeDispersionModifier, Stored) \
  X(cover_mode_explosion_slowdown, Int, 1, CoverModeExplosionSlowdown, NonZero) \
  X(performance_check_version, Int, 0, PerformanceCheckVersion, Stored) \
  X(overridden_skins, String, "", OverriddenSkins, Stored) \
  X(push_notification_popup_level_index, Int, 0, PushNotificationPopupLevelIndex, Stored) \
  X(cover_first_world_switch, Int, 15, CoverFirstWorldSwitch, Stored) \
  X(cover_world_switch_period, Int, 10, CoverWorldSwitchPeriod, Stored) \
  X(cover_world_sequence, String, "cover_mode_default,cover_mode_light", CoverWorldSequence, Stored) \
  X(cover_world_default, String, "cover_mode_light", CoverWorldDefault, Stored) \
  X(random_hostage_levels, Int, 1, RandomHostageLevels, Stored) \
  X(random_cover_levels, Int, 3, RandomCoverLevels, Stored) \
  X(default_hostage_skin, String, "Hostaqge_Girl", DefaultHostageSkin, Stored) \
  X(default_hostage_skin_cover, String, "Hostaqge_Girl", DefaultHostageSkinCover, Stored) \
  X(cover_hostage_skin_order, String, "Hostaqge_Girl", CoverHostageSkinOrder, TrimmedTextsEmptyKept) \
  X(cover_hostage_skin_change_period, Int, 5, CoverHostageSkinChangePeriod, Stored) \
  X(cover_hostage_skin_change_start, Int, 9999, CoverHostageSkinChangeStart, Stored) \
  X(free_try_gun, Int, 0, FreeTryGun, EqualsOne) \
  X(free_bonus_level, Int, 0, FreeBonusLevel, EqualsOne) \
  X(free_customization, Int, 0, FreeCustomization, EqualsOne) \
  X(free_helicopter_skin, Int, 0, FreeHelicopterSkin, EqualsOne) \
  X(cover_shields_active, Int, 1, CoverShieldsActive, EqualsOne) \
  X(agent_warning_distance, Float, 3.0f, AgentWarningDistance, Stored) \
  X(agent_warning_timescale, Float, 0.2f, AgentWarningTimescale, Stored) \
  X(agent_warning_dot, Float, 0.7f, AgentWarningDot, Stored) \
  X(not_enough_gears_shop, Int, 0, NotEnoughGearsShop, EqualsOne) \
  X(start_pack_extended, Int, 0, StarterPackExtended, EqualsOne) \
  X(start_pack_extended_skin, String, "118,119,120", StarterPackExtendedSkin, Stored) \
  X(start_pack_extended_shields, Int, 20, StarterPackExtendedShields, Stored) \
  X(gun_offer_extended_slot1, String, "shield,skin,helicopter", GunOfferExtendedSlot1, Stored) \
  X(gun_offer_extended_slot2, String, "skin,helicopter,shield", GunOfferExtendedSlot2, Stored) \
  X(gun_offer_extended_shields, Int, 20, GunOfferExtendedShields, Stored) \
  X(gun_offer_extended_helicopter_order, String, "1,2,3,4,5", GunOfferExtendedHelicopterOrder, IntegersEmptyAllowed) \
  X(gun_offer_extended_skin_order, String, "11,9,4", GunOfferExtendedSkinOrder, IntegersEmptyAllowed) \
  X(cover_banner_enabled, Int, 1, CoverBannerEnabled, NonZero)
// clang-format on
