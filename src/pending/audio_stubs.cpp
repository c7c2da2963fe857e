// Least definitions until the real ones land.
#include "audio/audio.h"

int PrepareXACT() {
    return -1;
}
void ReleaseXACT() {}
void UpdateXACT() {}
void OnXACTNotify(const AudioNotification*) {}
int PlayBgm(int) {
    return 1;
}
int StopBgm() {
    return 1;
}
int PauseBgm(bool) {
    return 1;
}
int PlaySe(int) {
    return 1;
}
int SetBgmVolume(float) {
    return 0;
}
int SetSeVolume(float) {
    return 0;
}
float GetBgmVolume() {
    return 0.0f;
}
float GetSeVolume() {
    return 0.0f;
}
bool HasAuditionSwitch() {
    return false;
}
bool HasAuditionSwitch(int, const char* const*) {
    return false;
}
int CheckMediaFile(char*, size_t, const char*) {
    return -1;
}
void PlayMapBgm(bool) {}
int PlayBgmTrack(int) {
    return 0;
}
void PlaySe_Decide() {}
void PlaySe_Cancel() {}
void PlaySe6_Throttled() {}
void PlaySe9_Throttled() {}
