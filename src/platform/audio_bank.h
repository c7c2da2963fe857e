#pragma once
// The audio engine's file formats (described in src/audio/BANKS.md): readers that check every count, offset
// and size, and writers for the content generator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t AUDIO_BANK_VERSION = 1;
constexpr size_t AUDIO_CATEGORY_NAME = 16; // bytes, NUL included
constexpr size_t AUDIO_BANK_NAME = 32;
constexpr size_t AUDIO_CUE_NAME = 32;
constexpr uint32_t AUDIO_MAX_CATEGORIES = 32;
constexpr uint32_t AUDIO_MAX_WAVES = 4096;
constexpr uint32_t AUDIO_MAX_CUES = 4096;
constexpr uint32_t AUDIO_MAX_SOUNDBANK_WAVEBANKS = 8;

constexpr size_t AUDIO_SETTINGS_HEADER = 12;
constexpr size_t AUDIO_SETTINGS_RECORD = 24;
constexpr size_t AUDIO_WAVEBANK_HEADER = 52;
constexpr size_t AUDIO_WAVEBANK_RECORD = 24;
constexpr size_t AUDIO_SOUNDBANK_HEADER = 16;
constexpr size_t AUDIO_SOUNDBANK_RECORD = 64;

// Wave bank kinds and wave formats.
constexpr uint32_t AUDIO_WAVEBANK_INMEMORY = 0;
constexpr uint32_t AUDIO_WAVEBANK_STREAMING = 1;
constexpr uint32_t AUDIO_WAVE_PCM16 = 1;
constexpr uint32_t AUDIO_WAVE_VORBIS = 2;

struct AudioBankCategory {
    std::string name;
    float volume = 1.0f;
};

struct AudioBankWave {
    uint32_t format = AUDIO_WAVE_PCM16;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint32_t frames = 0;
    uint64_t offset = 0;       // from the start of the bank (filled by the reader)
    std::vector<uint8_t> data; // writer only
    uint32_t size = 0;         // reader: bytes of the wave's data
};

struct AudioBankCue {
    std::string name;
    std::string category;
    uint16_t waveBank = 0; // index into the sound bank's wave bank names
    uint16_t wave = 0;
    float volume = 1.0f;
    uint32_t releaseMs = 0; // fade length of a stop through the release
};

// Readers: false on any malformed input, leaving `out` unspecified.
bool AudioParseGlobalSettings(const void* data, size_t size, std::vector<AudioBankCategory>& out);

struct AudioWaveBankHeader {
    uint32_t kind = 0;
    std::string name;
    uint32_t count = 0;
    uint32_t tableOffset = 0;
};
// `data` holds at least AUDIO_WAVEBANK_HEADER bytes of a bank of `bankSize` bytes.
bool AudioParseWaveBankHeader(const void* data, size_t size, uint64_t bankSize, AudioWaveBankHeader& out);
// `table` holds the count * AUDIO_WAVEBANK_RECORD bytes at the header's table offset.
bool AudioParseWaveBankTable(const AudioWaveBankHeader& header, const void* table, size_t size,
                             uint64_t bankSize, std::vector<AudioBankWave>& out);

struct AudioSoundBankInfo {
    std::vector<std::string> waveBanks;
    std::vector<AudioBankCue> cues;
};
bool AudioParseSoundBank(const void* data, size_t size, AudioSoundBankInfo& out);

// Writers.
std::vector<uint8_t> AudioWriteGlobalSettings(const std::vector<AudioBankCategory>& categories);
std::vector<uint8_t> AudioWriteWaveBank(const std::string& name, uint32_t kind,
                                        const std::vector<AudioBankWave>& waves);
std::vector<uint8_t> AudioWriteSoundBank(const std::vector<std::string>& waveBanks,
                                         const std::vector<AudioBankCue>& cues);
