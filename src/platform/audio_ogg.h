#pragma once
// Ogg Vorbis: the encoder the content generator uses and the decoder the engine streams music with.
#include <cstddef>
#include <cstdint>
#include <vector>

// Encodes interleaved float samples (-1..1) as one Ogg Vorbis stream; the output depends only on the
// input, the quality (-0.1..1) and the stream serial number.
bool AudioEncodeVorbis(const float* pcm, size_t frames, int channels, int rate, float quality, int serial,
                       std::vector<uint8_t>& out);

struct AudioVorbisReader;
// Opens the Vorbis stream held in `size` bytes at `offset` of the open file `fd`, or in memory; null when
// the bytes are not a readable Vorbis stream of one or two channels at 4000..192000 Hz.
AudioVorbisReader* AudioVorbisOpenFile(int fd, uint64_t offset, uint64_t size);
AudioVorbisReader* AudioVorbisOpenMemory(const void* data, size_t size);
int AudioVorbisChannels(const AudioVorbisReader* reader);
int AudioVorbisRate(const AudioVorbisReader* reader);
// Decodes up to `maxFrames` frames as interleaved stereo into `out` (mono is doubled); returns the frames
// decoded, 0 at the end of the stream or on a decoding error.
int AudioVorbisRead(AudioVorbisReader* reader, float* out, int maxFrames);
void AudioVorbisClose(AudioVorbisReader* reader);
