// Least definitions until the real input and movie code lands.
#include "input/input.h"
#include "render/movie.h"

TextureRenderer::TextureRenderer(int* result) {
    // The pointer is optional; when given it receives MOVIE_OK, so construction reports success
    // although the media calls below return MOVIE_FAIL.
    if (result) *result = MOVIE_OK;
}
TextureRenderer::~TextureRenderer() = default;
int TextureRenderer::CheckMediaType(const MovieMediaType*) {
    return MOVIE_FAIL;
}
int TextureRenderer::SetMediaType(const MovieMediaType*) {
    return MOVIE_FAIL;
}
int TextureRenderer::DoRenderSample(const PlatformMovieSample*) {
    return MOVIE_FAIL;
}
void TextureRenderer::GetVideoSize(int* width, int* height, int* pitch) const {
    // Each output may be null on its own; those given are set to 0, so the caller does not read an
    // unset size.
    if (width) *width = 0;
    if (height) *height = 0;
    if (pitch) *pitch = 0;
}

MoviePlayer::MoviePlayer() = default;
MoviePlayer::MoviePlayer(D3DDevice*, const char*, bool, bool) {}
MoviePlayer::~MoviePlayer() = default;
int MoviePlayer::OpenGraph(D3DDevice*, const char*, bool) {
    return MOVIE_FAIL;
}
int MoviePlayer::Open(D3DDevice*, const char*, bool, bool, bool) {
    return MOVIE_FAIL;
}
GfxTexture* MoviePlayer::GetTexture() {
    return nullptr;
}
// True from the start, so a loop that waits for the end of a movie leaves on its first test.
bool MoviePlayer::IsEnd() {
    return true;
}
void MoviePlayer::HandleEvents() {}
void MoviePlayer::Close() {}
void MoviePlayer::CloseCopy() {}
int MoviePlayer::Run() {
    return MOVIE_FAIL;
}
// Succeeds where Run and Open fail: nothing is ever playing here, so a request to stop is already
// met.
int MoviePlayer::Stop() {
    return MOVIE_OK;
}
int MoviePlayer::SetPosition(double) {
    return MOVIE_FAIL;
}
double MoviePlayer::GetPosition() {
    return 0.0;
}
double MoviePlayer::GetStopTime() {
    return 0.0;
}
int MoviePlayer::GetEvent(long*, long*, long*, int) {
    return MOVIE_FAIL;
}

MovieQuad::~MovieQuad() = default;
int MovieQuad::StartMovie(D3DDevice*, int) {
    return MOVIE_FAIL;
}
int MovieQuad::DrawMovie(D3DDevice*) {
    return MOVIE_FAIL;
}
void MovieQuad::Release() {}

MoviePlayer g_MoviePlayer;
MovieQuad g_MovieQuad;
int g_MovieNo = 0;
int g_MoviePlaying = -1;
int g_bMovieGoOn = 0;

// The number has no effect on the path. The result points to a string literal, so callers must
// neither free nor modify it.
const char* MovieFileName(int) {
    return "movie/VLMOPEN.avi";
}
void MovieTrace(const char*) {}
