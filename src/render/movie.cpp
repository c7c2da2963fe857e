/*
 * Plays a movie file as a texture stretched over the whole back buffer. MovieQuad starts and draws
 * whatever the shared g_MoviePlayer holds; the player owns the decoder source and a
 * TextureRenderer, which owns the texture. Playback has no thread of its own here: position is
 * computed from the clock, and asking the player for its texture pulls the due frames from the
 * decoder and copies them in. StartMovie must therefore come before DrawMovie, and DrawMovie has
 * to be called regularly for the picture to advance.
 */
#include "render/movie.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "render/display_device.h"

#include <cstdio>

MoviePlayer g_MoviePlayer;
MovieQuad g_MovieQuad;
int g_MovieNo = 0;
int g_MoviePlaying = -1;
int g_bMovieGoOn = 0;

namespace {

const char* const kMovieFiles[] = {"movie/VUDOR.avi", "movie/VLMOPEN_S.avi", "movie/VLMOPEN.avi"};

// Picture handed over by the decoder, copied on the UI thread that draws the texture.
void RenderSample(void* context, const PlatformMovieSample& sample) {
    static_cast<TextureRenderer*>(context)->DoRenderSample(&sample);
}

// Packs blue, green, red bytes into opaque ARGB: bytes 0x10, 0x20, 0x30 become 0xFF302010.
inline uint32_t Texel(const uint8_t* bgr) {
    return 0xFF000000u | static_cast<uint32_t>(bgr[2]) << 16 | static_cast<uint32_t>(bgr[1]) << 8 | bgr[0];
}

} // namespace

const char* MovieFileName(int movieNo) {
    if (movieNo == 0 || movieNo == 1) return kMovieFiles[movieNo];
    // Every number other than 0 and 1, negative ones included, picks the last file, so the index
    // can't leave the table.
    return kMovieFiles[2];
}

void MovieTrace(const char* text) {
    OutputDebugString(text);
}

// ---- TextureRenderer

TextureRenderer::TextureRenderer(int* result) {
    if (result) *result = MOVIE_OK;
}

// The renderer is the texture's owner; the pointer MoviePlayer keeps is only borrowed and dies
// with it.
TextureRenderer::~TextureRenderer() {
    GfxReleaseTexture(m_pTexture);
}

int TextureRenderer::CheckMediaType(const MovieMediaType* type) {
    if (!type) return MOVIE_E_POINTER;
    if (!type->videoInfo) return MOVIE_E_INVALIDARG;
    if (!type->video || !type->rgb24) return MOVIE_FAIL;
    return MOVIE_OK;
}

int TextureRenderer::SetMediaType(const MovieMediaType* type) {
    if (!type) return MOVIE_E_POINTER;
    m_lVidWidth = type->width;
    // A negative height gives the same size as a positive one: -240 is stored as 240.
    m_lVidHeight = type->height < 0 ? -type->height : type->height;
    // Three bytes per pixel, rounded up to a multiple of 4: a width of 5 gives 15 bytes and a
    // pitch of 16.
    m_lVidPitch = (m_lVidWidth * 3 + 3) & ~3;
    GfxReleaseTexture(m_pTexture);
    m_pTexture = GfxCreateTexture(m_lVidWidth, m_lVidHeight);
    if (!m_pTexture) {
        MovieTrace("Could not create the D3DX texture!  hr=0x%x");
        return MOVIE_FAIL;
    }
    int w = 0, h = 0;
    if (!GfxGetTextureSize(m_pTexture, &w, &h)) {
        MovieTrace("Could not get level Description of D3DX texture! hr = 0x%x");
        return MOVIE_FAIL;
    }
    // Textures hold 32-bit texels; the alpha byte is written opaque.
    m_TextureFormat = FMT_X8R8G8B8;
    return MOVIE_OK;
}

// Copies one decoded picture into the texture, turning it upright and widening 24-bit pixels to
// 32-bit texels. It needs the texture made by SetMediaType and returns an error without it.
int TextureRenderer::DoRenderSample(const PlatformMovieSample* sample) {
    if (!sample || !sample->data) return MOVIE_E_POINTER;
    if (!m_pTexture) return MOVIE_E_UNEXPECTED;
    int texW = 0, texH = 0;
    GfxGetTextureSize(m_pTexture, &texW, &texH);
    uint32_t* texels = GfxLockTexture(m_pTexture);
    if (!texels) return MOVIE_FAIL;
    // A picture of another size than the media type is clipped to the texture.
    int width = sample->width < texW ? sample->width : texW;
    int rows = sample->height < texH ? sample->height : texH;
    // Pixels are copied four at a time and the remainder singly: a width of 10 makes 2 groups,
    // then 2 single pixels, with src and dst already standing at pixel 8.
    int quads = width / 4;
    // Source rows are bottom first: the first lands in the texture's last row.
    for (int r = 0; r < rows; ++r) {
        const uint8_t* src = sample->data + static_cast<size_t>(r) * sample->pitch;
        // With texH 240 and 200 rows, source row 0 goes to texture row 239 and source row 199 to
        // row 40.
        uint32_t* dst = texels + static_cast<size_t>(texH - 1 - r) * texW;
        for (int q = 0; q < quads; ++q, src += 12, dst += 4) {
            dst[0] = Texel(src);
            dst[1] = Texel(src + 3);
            dst[2] = Texel(src + 6);
            dst[3] = Texel(src + 9);
        }
        for (int x = quads * 4; x < width; ++x, src += 3)
            *dst++ = Texel(src);
    }
    // Names just the rectangle written; as filling starts from the bottom, its top edge is texH -
    // rows.
    GfxUnlockTexture(m_pTexture, 0, texH - rows, width, rows);
    return MOVIE_OK;
}

void TextureRenderer::GetVideoSize(int* width, int* height, int* pitch) const {
    if (width) *width = m_lVidWidth;
    if (height) *height = m_lVidHeight;
    if (pitch) *pitch = m_lVidPitch;
}

// ---- MoviePlayer

MoviePlayer::MoviePlayer() = default;

MoviePlayer::MoviePlayer(D3DDevice* device, const char* file, bool withAudio, bool run) {
    if (device && file && OpenGraph(device, file, withAudio) == MOVIE_OK && run) Run();
}

MoviePlayer::~MoviePlayer() {
    Close();
}

// Replaces the current movie with a new one, stopped at position 0. The renderer is made before
// anything that can fail, so each failure path ends in Close, which frees whatever was built so
// far.
int MoviePlayer::OpenGraph(D3DDevice* device, const char* file, bool /*withAudio*/) {
    // Movies play without sound: only the video stream is decoded.
    Close();
    if (!device || !file) return MOVIE_E_POINTER;
    int hr = MOVIE_OK;
    m_pRenderer = new TextureRenderer(&hr);
    // Opened only to see whether the file exists, which lets a missing file be traced apart from
    // one the decoder refuses.
    if (std::FILE* f = std::fopen(file, "rb")) {
        std::fclose(f);
    } else {
        MovieTrace(
            "Could not add source filter to graph!  (hr==VFW_E_NOT_FOUND)\r\n\r\nThis sample reads a "
            "media file from the DirectX SDK's media path.\r\nPlease install the DirectX 9 SDK on this "
            "machine.");
        Close();
        return MOVIE_FAIL;
    }
    m_pSource = PlatformMovieOpen(file);
    if (!m_pSource) {
        MovieTrace("Could not add source filter to graph!  hr=0x%x");
        Close();
        return MOVIE_FAIL;
    }
    MovieMediaType type{true, true, true, PlatformMovieWidth(m_pSource), PlatformMovieHeight(m_pSource)};
    if (m_pRenderer->CheckMediaType(&type) != MOVIE_OK) {
        MovieTrace("Could not connect pins!  hr=0x%x");
        Close();
        return MOVIE_FAIL;
    }
    if ((hr = m_pRenderer->SetMediaType(&type)) != MOVIE_OK) {
        MovieTrace("Could not run the DirectShow graph!  hr=0x%x");
        Close();
        return hr;
    }
    m_pTexture = m_pRenderer->GetTexture();
    m_pRenderer->GetVideoSize(&m_lVidWidth, &m_lVidHeight, &m_lVidPitch);
    int texW = 0, texH = 0;
    GfxGetTextureSize(m_pTexture, &texW, &texH);
    // Share of the texture the picture covers, 640 / 1024 = 0.625 for instance; an unknown texture
    // size counts as fully covered.
    m_fu = texW > 0 ? static_cast<float>(m_lVidWidth) / static_cast<float>(texW) : 1.0f;
    m_fv = texH > 0 ? static_cast<float>(m_lVidHeight) / static_cast<float>(texH) : 1.0f;
    m_bRunning = false;
    m_StartPos = 0.0;
    m_bCompleteSent = false;
    return MOVIE_OK;
}

// With a null device or file the current movie stays open, and only looping and running are
// changed.
int MoviePlayer::Open(D3DDevice* device, const char* file, bool withAudio, bool loop, bool run) {
    if (device && file) {
        int hr = OpenGraph(device, file, withAudio);
        if (hr != MOVIE_OK) return hr;
    }
    m_bLoop = loop ? 1 : 0;
    if (run) Run();
    return MOVIE_OK;
}

GfxTexture* MoviePlayer::GetTexture() {
    if (!m_pSource) return m_pTexture;
    // The rewind must come before the frames are taken, or a looping movie would ask for a
    // position past its end.
    if (m_bLoop && GetPosition() >= GetStopTime()) SetPosition(0.0);
    // Hands over the frames due by now; RenderSample writes them into the renderer's texture, the
    // same one returned below.
    PlatformMovieTakeFrames(m_pSource, GetPosition(), RenderSample, m_pRenderer);
    return m_pTexture;
}

bool MoviePlayer::IsEnd() {
    // Without a movie there is nothing left to play.
    if (!m_pSource) return true;
    return GetPosition() >= GetStopTime();
}

bool MoviePlayer::IsBroken() {
    return PlatformMovieBroken(m_pSource);
}

// Restarts a finished movie. SetPosition also clears m_bCompleteSent, so the end of the next pass
// is reported again.
void MoviePlayer::HandleEvents() {
    long code = 0, p1 = 0, p2 = 0;
    if (GetEvent(&code, &p1, &p2, 0) == MOVIE_OK && code == MOVIE_EC_COMPLETE) SetPosition(0.0);
}

// Also works on a player that is empty or half opened, which OpenGraph relies on. The position is
// reset after Stop, since Stop stores the current one in m_StartPos.
void MoviePlayer::Close() {
    Stop();
    PlatformMovieClose(m_pSource);
    m_pSource = nullptr;
    delete m_pRenderer; // releases the texture
    m_pRenderer = nullptr;
    m_pTexture = nullptr;
    m_StartPos = 0.0;
    m_bCompleteSent = false;
}

void MoviePlayer::CloseCopy() {
    Close();
}

int MoviePlayer::Run() {
    if (!m_pSource) return MOVIE_FAIL;
    // A second Run while playing must not restart the clock, or the position would jump back to
    // m_StartPos.
    if (!m_bRunning) {
        m_RunStartMs = PlatformTimeMs();
        m_bRunning = true;
    }
    return MOVIE_OK;
}

int MoviePlayer::Stop() {
    if (m_bRunning) {
        // Read the position before clearing m_bRunning: once stopped, GetPosition returns
        // m_StartPos, and the time played since Run would be lost.
        m_StartPos = GetPosition();
        m_bRunning = false;
    }
    return MOVIE_OK;
}

// Moves both the clock base and the decoder, so that the computed position and the frames stay
// together. Negative times become 0, and a stopped movie stays stopped at the new place.
int MoviePlayer::SetPosition(double seconds) {
    if (!m_pSource) return MOVIE_FAIL;
    if (seconds < 0.0) seconds = 0.0;
    m_StartPos = seconds;
    m_RunStartMs = PlatformTimeMs();
    m_bCompleteSent = false;
    PlatformMovieSeek(m_pSource, seconds);
    return MOVIE_OK;
}

// Seconds from the start of the movie: with m_StartPos 2.0 and 1500 ms since the clock base, 3.5.
// It isn't capped at the stop time, so a finished movie keeps counting.
double MoviePlayer::GetPosition() {
    if (!m_bRunning) return m_StartPos;
    uint32_t elapsed = PlatformTimeMs() - m_RunStartMs;
    return m_StartPos + elapsed / 1000.0;
}

double MoviePlayer::GetStopTime() {
    return PlatformMovieStopTime(m_pSource);
}

// Never waits, and reports the end once per pass; after that it fails until a seek, Close or a new
// movie clears m_bCompleteSent.
int MoviePlayer::GetEvent(long* code, long* param1, long* param2, int /*timeoutMs*/) {
    if (!code || !param1 || !param2) return MOVIE_E_POINTER;
    if (!m_pSource || m_bCompleteSent || GetPosition() < GetStopTime()) return MOVIE_FAIL;
    m_bCompleteSent = true;
    *code = MOVIE_EC_COMPLETE;
    *param1 = 0;
    *param2 = 0;
    return MOVIE_OK;
}

// ---- MovieQuad

MovieQuad::~MovieQuad() {
    Release();
}

void MovieQuad::Release() {
    delete[] m_pVB;
    m_pVB = nullptr;
    m_pTexture = nullptr;
}

int MovieQuad::StartMovie(D3DDevice* device, int movieNo) {
    Release();
    if (!device) return MOVIE_FAIL;
    // Corners in the order top left, top right, bottom left, bottom right, in clip space with y
    // upwards; DrawMovie turns them into pixels.
    m_pVB = new QuadVertex[4]{
        {-1.0f, 1.0f, 0.0f, 0xFF000000u, 0.0f, 0.0f},
        {1.0f, 1.0f, 0.0f, 0xFF000000u, 1.0f, 0.0f},
        {-1.0f, -1.0f, 0.0f, 0xFF000000u, 0.0f, 1.0f},
        {1.0f, -1.0f, 0.0f, 0xFF000000u, 1.0f, 1.0f},
    };
    return g_MoviePlayer.Open(device, MovieFileName(movieNo), false, false, true);
}

int MovieQuad::DrawMovie(D3DDevice* device) {
    if (!device || !m_pVB) return MOVIE_FAIL;
    GfxTexture* tex = g_MoviePlayer.GetTexture();
    // Without a movie there is nothing to show.
    if (!tex) return MOVIE_FAIL;
    // Clip space over the whole back buffer; the texture's colour alone (white leaves it unchanged).
    float w = static_cast<float>(g_d3dpp.BackBufferWidth);
    float h = static_cast<float>(g_d3dpp.BackBufferHeight);
    GfxVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const QuadVertex& q = m_pVB[i];
        // Maps -1..1 to pixels and flips y: corner (-1, 1) becomes (0, 0) and (1, -1) becomes (w,
        // h). The vertex colour stored in m_pVB is replaced by white.
        v[i] = {(q.x + 1.0f) * 0.5f * w, (1.0f - q.y) * 0.5f * h, 0.0f, 1.0f, 0xFFFFFFFFu, 0, q.u, q.v};
    }
    return GfxDrawQuad(tex, true, v);
}
