#pragma once
// Every key the game keeps in the stored-preference store. "brimvale9" in a key is the title id.

#include <array>
#include <string_view>

namespace velmora::PreferenceKeys {

inline constexpr std::string_view kVersionFirstRun = "V1.0.0";           // bool: first run of this version done
inline constexpr std::string_view COUNT_FOR_INTER_AD_SHOW = "CFIAS";     // int: set to 0 at the first run
inline constexpr std::string_view kGameScreenReached = "brimvale9PLY";   // bool: the game screen was reached once
inline constexpr std::string_view kMusicOff = "BGM";                     // bool: true = music off
inline constexpr std::string_view kSoundEffectsOff = "SE";               // bool: true = sound effects off
inline constexpr std::string_view kCleared = "brimvale9CLR";             // bool: some ending was reached
inline constexpr std::string_view kCleared1 = "brimvale9CLR1";           // bool: ending 1 may be watched again
inline constexpr std::string_view kCleared2 = "brimvale9CLR2";
inline constexpr std::string_view kCleared3 = "brimvale9CLR3";
inline constexpr std::string_view kClearIntroShown = "CLR_INTRO";        // bool: the clear introduction was shown
// One counter shared by the ending replay and the review prompt.
inline constexpr std::string_view KEY_FOR_AD_COUNT_FOR_WATCH_ENDING = "WED_CNT";
inline constexpr std::string_view KEY_FOR_REVIEW_COUNT_FOR_ANDROID = "WED_CNT";
inline constexpr int AD_COUNT_FOR_WATCH_ENDING = 3;
inline constexpr int REVIEW_COUNT_FOR_ANDROID = 3;
// Followed by a bundle name: the last CRC seen for that bundle, in decimal.
inline constexpr std::string_view kBundleVersionCachePrefix = "zb_assetbundleversioncache_";

// The puzzles' entered state: int arrays, except the three switch panels (bool arrays).
inline constexpr std::array<std::string_view, 15> kPuzzleIntArrayKeys = {
    "brimvale9SGMK001", "brimvale9SGMK003", "brimvale9SGMK004", "brimvale9SGMK008", "brimvale9SGMK009",
    "brimvale9SGMK010", "brimvale9SGMK012", "brimvale9SGMK014", "brimvale9SGMK016", "brimvale9SGMK017",
    "brimvale9SGMK018", "brimvale9SGMK019", "brimvale9SGMK020", "brimvale9SGMK021", "brimvale9SGMK021S",
};
inline constexpr std::array<std::string_view, 3> kPuzzleBoolArrayKeys = {
    "brimvale9SGMK005", "brimvale9SGMK007", "brimvale9SGMK011",
};

}  // namespace velmora::PreferenceKeys
