// The manual pages "VLM_MANUAL/manual_%d.png": one topic per page, Japanese text on a dark plate.
#include "map_png.h"
#include "mkdata.h"

#include "platform/font.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Draws sixteen fixed manual pages in memory and writes each one as a PNG under the data
// directory. The build step at the end opens two fonts, calls WritePage for each entry of the page
// table and closes the fonts again, so all text drawing has to happen between those two points.
// WritePage paints back to front on a Canvas: gradient, frames, title, then the body lines, which
// it splits into plain text and key caps. The Canvas clips to the page, so layout code may pass
// coordinates that run over the edge.
constexpr int PAGE_W = 1280;
constexpr int PAGE_H = 1024;
constexpr int FONT_TITLE = 0;
constexpr int FONT_BODY = 1;

struct ManualPage {
    const char* title;
    // A null pointer ends the page, and entries left out of the initialiser are null as well. An
    // empty string draws nothing but still takes up a row. Fifteen rows fit: the fifteenth starts
    // at 160 + 14 * 56 = 944, while a sixteenth would start at 1000 and run into the bottom frame
    // at 1006.
    const char* lines[16];
};

// Lines starting with "■" are headings; "[X]" at the start draws a key cap.
const ManualPage kPages[16] = {
    {"キー入力一覧",
     {"[↑↓←→] キャラの移動、メニューの選択", "[Enter] 決定、会話を進める", "[BackSpace] キャンセル、ポーズ",
      "[Space] 攻撃　　[U] アイテムを使う", "[Q][A] 前後のメンバーを選ぶ　　[L] リーダーを選ぶ",
      "[F1]-[F4] 部隊の命令（隊列・攻撃・退却・停止）", "[F5]-[F8] 第二部隊の命令", "[Z][X] 縮小・拡大",
      "[M] マニュアル　　[G] システム設定　　[H] 表示設定", "[D] 援軍を呼ぶ　　[R] メンバーコマンド",
      "[P] 部隊の切り替え　　[C] 自動移動の切り替え", "[F9] キャンプする　　[Ctrl] 早送り",
      "[Y][N] 質問に はい・いいえ で答える", nullptr}},
    {"どんなゲーム？",
     {"■ 部隊を率いて大陸を旅するリアルタイム戦術ゲームです",
      "あなたは部隊のリーダーを操作し、仲間に命令を出します。",
      "部隊のメンバーはリーダーに続いて隊列を組み、", "敵が近づくと自動で戦います。", "",
      "■ マップからマップへ", "マップの端の出口から隣の土地へ進みます。",
      "各地で仲間を集め、アイテムを手に入れ、物語を進めましょう。", nullptr}},
    {"ゲームの勝敗",
     {"■ 勝利", "マップの敵部隊を全て倒すと、その戦いは勝利です。",
      "物語の最後の戦いに勝てばエンディングです。", "", "■ 敗北",
      "操作する部隊が全滅するとゲームオーバーになります。",
      "倒れたメンバーは行方不明になり、後のマップで戻ることがあります。", "", "■ こまめなセーブを",
      "マップに入るたびに自動でセーブされます。", nullptr}},
    {"ゲームの進め方",
     {"■ 移動", "リーダーを動かすと部隊がついてきます。", "マップの出口に入ると次の場所へ移動します。", "",
      "■ 戦闘", "敵に近づくとメンバーが攻撃を始めます。", "F1-F4で部隊全体に命令を出せます。", "",
      "■ キャンプ", "キャンプでは休息、メンバー交換、セーブができます。",
      "宿のあるマップでは完全に回復します。", nullptr}},
    {"ゲーム画面の説明",
     {"■ 上のツールバー", "ポーズ、全体図、設定、マニュアル、キャンプのボタンです。", "", "■ 中央のマップ",
      "部隊と敵、住民が動く戦場です。", "木の上や建物の陰ではキャラが半分隠れます。", "", "■ 下のステータス",
      "メンバーのライフと疲労、アイテムが表示されます。",
      "アイコンをクリックするとそのメンバーを操作します。", nullptr}},
    {"ゲーム操作説明",
     {"■ マウス", "左クリックした場所へ操作キャラが移動します。",
      "キャラの上をクリックするとそのキャラを操作します。",
      "右ボタンで移動をやめます。ホイールで拡大・縮小します。", "", "■ キーボード・JOYPAD",
      "方向キーで移動、Enterで決定、BackSpaceでキャンセルです。",
      "JOYPADのボタンはシステム設定で変えられます。", nullptr}},
    {"システム設定の説明",
     {"■ ツールバーの歯車のボタンか [G] で開きます", "ゲーム速度切替：ゲームの進む速さを五段階で選びます",
      "戦闘時のフキダシ：戦闘中の小さなセリフを表示するか選びます",
      "音量と画面モード：音量とウインドウ・全画面の大きさを設定します",
      "自キャラ自動移動：操作キャラが自分で敵を追うか選びます",
      "ピンチ自動チェンジ：ライフが減ったキャラに操作を移すか選びます",
      "ダイレクトチェンジ：クリックしたキャラに操作を移すか選びます",
      "キャラ移動方法：方向移動かマウス位置への移動かを選びます",
      "JOYPADのボタン設定：ボタンに対応するキーを決めます",
      "データを読みなおす：キャンプセーブか、この場面の最初から始めます",
      "ゲーム終了：プログラムを終了します", nullptr}},
    {"表示設定の説明",
     {"■ ツールバーの画面のボタンか [H] で開きます",
      "追尾フォーメーション：敵がいない時、リーダーの後を一列で進みます",
      "フォーメーション切替：戦闘時の隊形を八種類から選びます",
      "マーク表示切替：キャラに付けるマークを選びます", "ゲージ表示切替：ライフとスタミナのゲージを選びます",
      "ステータス表示切替：ステータスを画面の左右か下に表示します",
      "ステータスゲージ：左右のステータスのゲージを選びます",
      "ステータス表示位置：左右のどちら側に表示するか選びます",
      "ステータス詳細表示：ステータスを詳しく表示するか決めます",
      "■ 下に表示する時は第一・第三・第四・第六欄の内容を選べます", nullptr}},
    {"キャンプ設定の説明",
     {"■ キャンプでできること", "メンバーの交換、部隊の編成、アイテムの交換、",
      "データのセーブ、ポイント交換ができます。", "", "■ 休息", "キャンプすると疲労が回復します。",
      "宿のあるマップではライフも完全に回復します。", nullptr}},
    {"部隊出動の操作",
     {"■ 出動", "キャンプ画面で部隊を選び、出動を選びます。",
      "全体図で行き先の場所を選ぶと部隊が移動します。", "", "■ 移動中", "移動には日数がかかります。",
      "敵の部隊と出会うと戦いになります。", nullptr}},
    {"メンバー交換の操作",
     {"■ 交換のしかた", "二つの部隊の一覧から交換するメンバーを選びます。",
      "ドラッグでメンバーを別の部隊へ移せます。", "", "■ リーダー",
      "部隊の先頭のメンバーがリーダーになります。", nullptr}},
    {"部隊を作る操作",
     {"■ 新しい部隊", "待機中のメンバーを選んで新しい部隊を作ります。", "一つの部隊には二十人まで入れます。",
      "", "■ 解散", "部隊を解散するとメンバーは待機に戻ります。", nullptr}},
    {"アイテム交換の操作",
     {"■ アイテムを持たせる", "メンバーを選び、持たせるアイテムを選びます。",
      "持っていたアイテムは部隊の持ち物に戻ります。", "", "■ 使う",
      "マップでは U キーで操作キャラのアイテムを使います。", nullptr}},
    {"部隊切り替えの操作",
     {"■ 二つの部隊", "二部隊で出動すると P キーで操作する部隊を切り替えます。",
      "F5-F8で第二部隊に命令を出せます。", "", "■ 全体図",
      "キャンプ画面で W キーを押すと全体図を表示します。", nullptr}},
    {"データセーブの操作",
     {"■ セーブ", "十個のスロットのどれかを選んでセーブします。",
      "マップに入るたびに自動セーブも作られます。", "", "■ ロード",
      "タイトル画面かシステム設定から読み込めます。", nullptr}},
    {"ポイント交換の操作",
     {"■ ポイント", "戦いに勝つとポイントがもらえます。", "ポイントはアイテムと交換できます。", "",
      "■ 交換のしかた", "交換リストからアイテムを選び、決定します。", "足りないポイントでは交換できません。",
      nullptr}},
};

// Position of an ASCII character in CP932 text, skipping the second bytes of double-byte characters.
size_t FindAscii(const std::string& s, char ch, size_t from) {
    for (size_t i = from; i < s.size(); ++i) {
        uint8_t b = uint8_t(s[i]);
        // These ranges are the CP932 lead bytes. A second byte can equal an ASCII bracket: the
        // long vowel mark "ー" is 81 5B, and 5B is also "[". The search must therefore start on a
        // character boundary, which holds for the callers' positions: the line start, a bracket
        // found here, or the byte after one.
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
            ++i;
            continue;
        }
        if (s[i] == ch) return i;
    }
    return std::string::npos;
}

// One page of 0xAARRGGBB pixels, top row first. The creator must size px to PAGE_W * PAGE_H,
// because the drawing methods index it without checking its length.
struct Canvas {
    std::vector<uint32_t> px;
    void Fill(int x, int y, int w, int h, uint32_t c) {
        for (int j = std::max(0, y); j < std::min(PAGE_H, y + h); ++j)
            for (int i = std::max(0, x); i < std::min(PAGE_W, x + w); ++i)
                px[size_t(j) * PAGE_W + size_t(i)] = c;
    }
    // The two-pixel border lies inside the rectangle, so a Fill and a Frame with the same
    // arguments cover the same area.
    void Frame(int x, int y, int w, int h, uint32_t c) {
        Fill(x, y, w, 2, c);
        Fill(x, y + h - 2, w, 2, c);
        Fill(x, y, 2, h, c);
        Fill(x + w - 2, y, 2, h, c);
    }
    // Text blended over the page; returns the width drawn.
    int Text(int font, const char* s, int x, int y, uint32_t colour) {
        FontBitmap b;
        // A width of 0 for empty or unrenderable text lets the caller carry on with its layout.
        if (!*s || !FontRender(font, s, 255, 255, 255, &b)) return 0;
        for (int j = 0; j < b.h; ++j)
            for (int i = 0; i < b.w; ++i) {
                int X = x + i, Y = y + j;
                if (X < 0 || Y < 0 || X >= PAGE_W || Y >= PAGE_H) continue;
                // The glyphs are requested in white and the low byte of each pixel serves as
                // coverage; the real colour enters only in the blend below.
                uint32_t a = b.pixels[size_t(j) * size_t(b.w) + size_t(i)] & 0xFF;
                if (!a) continue;
                uint32_t& d = px[size_t(Y) * PAGE_W + size_t(X)];
                uint32_t out = 0xFF000000u;
                for (int sh = 0; sh < 24; sh += 8) {
                    uint32_t dc = (d >> sh) & 0xFF, sc = (colour >> sh) & 0xFF;
                    // Weighted mean per channel: background 40, text 240 and coverage 128 give (40
                    // * 127 + 240 * 128) / 255 = 140.
                    out |= ((dc * (255 - a) + sc * a) / 255) << sh;
                }
                d = out;
            }
        return b.w;
    }
};

bool WritePage(const std::string& dataDir, int n) {
    const ManualPage& page = kPages[n];
    Canvas c{std::vector<uint32_t>(size_t(PAGE_W) * PAGE_H)};
    for (int y = 0; y < PAGE_H; ++y) { // dark plate, slightly lighter towards the top
        // Runs from 40 in the top row to 21 in the bottom one. Even with 16 added it stays below
        // 256, so no channel spills into its neighbour.
        uint32_t v = uint32_t(40 - y * 20 / PAGE_H);
        c.Fill(0, y, PAGE_W, 1, 0xFF000000u | (v << 16) | ((v + 6) << 8) | (v + 16));
    }
    c.Frame(16, 16, PAGE_W - 32, PAGE_H - 32, 0xFFB8C4D8);
    c.Fill(32, 32, PAGE_W - 64, 88, 0xFF2C3C5C);
    c.Frame(32, 32, PAGE_W - 64, 88, 0xFF8090B0);
    // No page number: a page is opened from its topic and the keys do not turn pages.
    c.Text(FONT_TITLE, page.title, 64, 52, 0xFFF0D060);
    int y = 160;
    for (const char* line : page.lines) {
        if (!line) break;
        std::string s = line;
        int x = 72;
        uint32_t colour = 0xFFF0F0F0;
        // Searching backwards from position 0 can match only at the start, so a "■" later in the
        // line does not change the colour.
        if (s.rfind("■", 0) == 0) colour = 0xFFF0B060;
        // Text with key caps "[X]" anywhere in the line.
        size_t i = 0;
        // Each pass consumes one key cap and the text before it. "[F1]-[F4] x" gives the cap F1,
        // then "-" and the cap F4, then the rest as text.
        while (i < s.size()) {
            size_t open = FindAscii(s, '[', i);
            size_t end = open == std::string::npos ? std::string::npos : FindAscii(s, ']', open);
            // Covers both no "[" left and a "[" that is never closed; the remainder is drawn as it
            // stands, brackets included.
            if (end == std::string::npos) {
                c.Text(FONT_BODY, s.substr(i).c_str(), x + 8, y, colour);
                break;
            }
            if (open > i) x += c.Text(FONT_BODY, s.substr(i, open - i).c_str(), x + 8, y, colour) + 16;
            std::string key = s.substr(open + 1, end - open - 1);
            int w = 0, h = 0;
            FontMeasure(FONT_BODY, key.c_str(), &w, &h);
            // The cap has 12 pixels of padding on either side and a gap of 8 after it: a key 20
            // wide gets a box of 44 and moves x by 52.
            c.Fill(x, y - 4, w + 24, 44, 0xFF485878);
            c.Frame(x, y - 4, w + 24, 44, 0xFFD0D8E8);
            c.Text(FONT_BODY, key.c_str(), x + 12, y, 0xFFFFFFFF);
            x += w + 32;
            i = end + 1;
        }
        y += 56;
    }
    std::vector<uint8_t> png = EncodeRgbPng(c.px.data(), PAGE_W, PAGE_H);
    char path[64];
    std::snprintf(path, sizeof path, "/VLM_MANUAL/manual_%d.png", n);
    return MkdataWriteFile(dataDir + path, png.data(), png.size());
}

} // namespace

MKDATA_STEP(MkdataManual, "manual") {
    // Without a Japanese font the pages still appear, with their plates and key caps only.
    if (!FontOpen(FONT_TITLE, 44, true) || !FontOpen(FONT_BODY, 32, false))
        std::fprintf(stderr, "mkdata: manual pages without text: no Japanese font\n");
    bool ok = true;
    // WritePage stands before "&& ok" so that a failed page does not stop the later ones from
    // being written. The bound must match the size of kPages, which WritePage indexes unchecked.
    for (int n = 0; n < 16; ++n)
        ok = WritePage(dataDir, n) && ok;
    FontCloseAll();
    return ok;
}
