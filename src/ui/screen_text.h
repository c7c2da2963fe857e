#pragma once
// Screen conventions shared by every screen: the hint, menu focus and popup rows, the colour codes, the
// name drawing functions, the glyph font helpers and the option popups.

#include <cstdint>

#include "render/draw.h" // ColorOfCode

class ScreenText {
  public:
    ScreenText() = default;
    ScreenText(const ScreenText&) = delete;
    ScreenText& operator=(const ScreenText&) = delete;
};

// Shared state of the screens.
extern const char* HintText;   // one-line hint of the hovered row, drawn and cleared at the end of the frame
extern int MenuFocus;          // 0 the menu rows, 1 the option popup (camp: 0 left, 1 right panel)
extern int MenuRow;            // highlighted row of the open map-screen menu
extern int PopupRow;           // highlighted row of OptionPopup
extern int CampPickRow;        // highlighted row of CampOptionPopup
extern uint8_t ShowPlaceNames; // place names are on the camp screen, so camp panels clear the canvas

// Puts the shared screen state back to its start values.
void ScreenText_ResetState();

// Names from the class and soldier tables, blanks removed (size 0 means 14).
void DrawKindName(int kind, int color, int x, int y, int maxChars, int size);
void DrawKindNameCentred(int kind, int color, int cx, int y, int maxChars, int size);
void DrawSoldierName(int soldier, int color, int x, int y, int maxChars, bool rightAlign, int size);
void DrawSoldierNameCentred(int soldier, int color, int cx, int y, int maxChars, int size);
// The name without blanks, cut to maxChars bytes, into out[64]; its length, 0 for none.
int NameWithoutBlanks(const char* entry, int maxChars, char out[64]);

// The glyph font "suuji1024".
int GlyphIndexOfChar(int c);
void DrawSuujiGlyph(int glyph, int color, float x, float y, float scale, int shadow);
void DrawSuujiGlyphI(int glyph, int color, int x, int y, float scale, int shadow);
void DrawSuujiGlyphMap(int glyph, int color, float x, float y, float scale, int shadow);
void DrawSuujiGlyphMapI(int glyph, int color, int x, int y, float scale, int shadow);
void DrawSuujiNumber(int n, int color, float rightX, float y, float scale, int shadow);
void DrawSuujiNumberI(int n, int color, int rightX, int y, float scale, int shadow);
void DrawSuujiNumberLeft(int n, int color, float x, float y, float scale, int shadow);
void DrawSuujiNumberLeftI(int n, int color, int x, int y, float scale, int shadow);
// An item's colours by its kind: the glyph-font colour code of its second icon cell, and its name's
// colour set as the draw colour.
int ItemCellColor(int kind);
void SetItemNameColor(int kind);
void DrawSuujiString(const char* text, int color, float x, float y, int maxChars, int ignored, float scale);
void DrawSuujiStringMap(const char* text, int color, float x, float y, int maxChars, int ignored,
                        float scale);
void DrawSuujiHex(int value, int color, float x, float y, float scale);

// Sprites of the UI atlas.
void DrawDigit16(int digit, int x, int y, bool secondSet);
void DrawNumber2Digit16(int n, int x, int y, bool secondSet);
void DrawSmallIcon(int x, int y);
void DrawSmallIconF(float x, float y);
void DrawUiGlyph16(int glyph, int x, int y, float scale, uint32_t argb);
void DrawUiGlyph16F(int glyph, float x, float y, float scale, uint32_t argb);
// One byte of a soldier record (mode 1 high nibble, 2 low nibble) as a number right-aligned at x + 24.
void DrawSoldierField(int soldier, int color, int x, int y, int field, int mode);

// Option popups: the index chosen this frame, else -1.
int OptionPopup(int count, int current, const char* const* texts, int x, int y);
int CampOptionPopup(int count, int widthHint, int current, const char* const* texts, int x, int y, int flags);

// Menu panel rule shared by the map-screen menus: the panel width for texts at size 20.
int MenuPanelWidth(const char* const* texts, int count, int minWidth);
