#pragma once
// Where a drop of coins comes from. It matters only while the gold gun's Magnum Opus talent is
// unlocked: it decides how much gun charge the drop brings.
enum class CoinDropSource {
  None = 0,
  Fairy = 1,
  FairyAd = 2,
  MakeItRainFairy = 3,
  PetHOM = 4,
  Gorak = 5,
  GorakSplash = 6,
  Radeduvoze = 7,
  ClanCrate = 8,
  MegaCoin = 9,
  Tutorial = 10,
  TapHOM = 11,
  GoldPotHOM = 12,
  RewardAnimation = 13,
  InactivePlay = 14
};

// The gun charge one whole drop of that source brings.
float CoinDropSourceCharge(CoinDropSource source);
