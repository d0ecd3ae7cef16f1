#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundDecoder.h"
#include "minigames/RPGManager.h"

namespace {

// Whole-file RMS of a 16-bit mono file, in dBFS.
double RmsDb(const std::string& file) {
    const engine::PcmData pcm = engine::SoundDecoder::DecodeFile(std::string(BUDDY_TEST_CONTENT) + "/" + file);
    double sum = 0;
    const size_t n = pcm.bytes.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        int16_t v;
        std::memcpy(&v, &pcm.bytes[2 * i], 2);
        sum += double(v) * v;
    }
    return 20 * std::log10(std::sqrt(sum / double(n)) / 32768);
}

double Db(double volume) { return 20 * std::log10(volume); }

} // namespace

// As played: the room loop at its source's volume is heard over the clicks (files level effects
// on their loudest 150 ms at -16 dBFS), and the battle music stays within 4 dB of the room.
TEST(MusicLevels, TheRoomIsHeardAndTheBattleStaysNearIt) {
    std::ifstream prefab(std::string(BUDDY_TEST_CONTENT) + "/prefabs/AudioController.json");
    const nlohmann::json controller = nlohmann::json::parse(prefab);
    const double roomVolume = controller["children"][0]["components"][0]["volume"].get<double>();
    const double room = RmsDb("Audio/Loops/room_calm.ogg") + Db(roomVolume);
    const double battle = RmsDb("Audio/SFX/rpg_track.ogg") + Db(RPGManager::MUSIC_VOLUME);
    EXPECT_GT(room, -22.0) << "the room loop is drowned by the clicks";
    EXPECT_LT(std::abs(room - battle), 4.0) << "room " << room << " dB, battle " << battle << " dB";
}
