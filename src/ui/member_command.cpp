// The command tables of the hero classes, the change of form and the member command menu.
#include "ui/member_command.h"

#include <algorithm>

#include "game/input_latches.h"
#include "field/map_route.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "game/tick_state.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/screen_text.h"

// Holds the command tables of spells, songs, whips and costumes, and runs the menu that picks from
// them. The menu takes its list from the unit's flag bits, builds the rows, draws them and acts on
// a decision within the same call. The chosen row is kept in the unit's iSkill; whips and songs
// stop there, while a costume or the 変身 spell changes the form at once through Member_SetForm. The
// text tables hold the names first and then the help lines, so both halves must keep the same
// order.
const char* const SpellText[2 * SPELL_ROWS] = {
    "爆裂弾",
    "氷の刃",
    "金縛り",
    "変身",
    "分身",
    "天使召喚",
    "魔物魅惑",
    "地震",
    "サンダー",
    "メテオ",
    "ノバ",
    "爆裂弾：８方向に火の玉を撃つ。",
    "氷の刃：氷の刃を撃ち、敵を薙ぎ払う。スタミナ消費小",
    "金縛り：敵を金縛りにする。スタミナ消費３",
    "変身：空を飛べる。元の姿に戻らないと次の場所に行けない",
    "分身：自分の分身を出して、身を守る。スタミナ消費３０",
    "天使召喚：天使を呼び出す。スタミナ消費",
    "魔物魅惑：モンスターを短時間味方につける。スタミナ消費１０",
    "地震：敵に大地の震動を与える。スタミナ消費６",
    "サンダー：雷撃を与える。雷は周囲の者にも伝わる。スタミナ消費２",
    "メテオ：周囲の敵の頭上に隕石を降らせる。スタミナ消費７",
    "ノバ：敵味方に限らず周囲の者に大ダメージ。スタミナ消費９０",
};
// Action type for each row of SpellText, in the same order: row 3, 変身, gives 18. A row added to
// one table needs its partner in the other.
const int SpellActionTable[SPELL_ROWS] = {8, 4, 6, 18, 19, 13, 14, 9, 0, 24, 7};

// Indexed by level tier, row, then type and parameter. Row 0 is type 16 in both tiers, but its
// parameter changes from 85 to 70 at level 70.
const int SongActionTable[2][SONG_ROWS][2] = {
    {{16, 85}, {16, 87}, {16, 69}, {15, 82}, {15, 84}, {14, 62}},
    {{16, 70}, {16, 72}, {16, 69}, {15, 65}, {15, 67}, {14, 62}},
};
const char* const SongText[2 * SONG_ROWS] = {
    "気合いの歌",
    "守りの歌",
    "理力の歌",
    "悪魔の歌",
    "地獄の歌",
    "魅惑の歌",
    "気合いの歌：周囲の仲間の攻撃力を上げる。スタミナ消費３８",
    "守りの歌：周囲の仲間の守備力を上げる。スタミナ消費３８",
    "理力の歌：周囲の仲間の回復力を上げる。スタミナ消費３８",
    "悪魔の歌：周囲の敵の攻撃率を下げる。スタミナ消費３８",
    "地獄の歌：周囲の敵の防御率を下げる。スタミナ消費３８",
    "魅惑の歌：周囲の敵を混乱させる。スタミナ消費１０",
};
const char* const WhipText[2 * WHIP_ROWS] = {
    "獣使いのムチ",
    "イバラのムチ",
    "マモリのムチ",
    "ハヤテのムチ",
    "かわしのムチ",
    "強欲のムチ",
    "獣使いのムチ：獣を混乱させ、味方にする（自動効果）",
    "イバラのムチ：相手に与えるダメージが大きい（自動効果）",
    "マモリのムチ：自分の守りを増やす（自動効果）",
    "ハヤテのムチ：軽い動きで攻撃率が大きくなる（自動効果）",
    "かわしのムチ：相手に攻撃をかわしやすくなる（自動効果）",
    "強欲のムチ：敵を倒した時のポイントが５倍（自動効果）",
};
const char* const CostumeText[2 * COSTUME_ROWS] = {
    "トラグルミ",
    "パングルミ",
    "イヌグルミ",
    "ガメグルミ",
    "ゴジグルミ",
    "トラグルミ：敏捷性があがる（自動効果）",
    "パングルミ：バランス良く少し強くなる（自動効果）",
    "イヌグルミ：バランス良く強くなる（自動効果）",
    "ガメグルミ：遠隔攻撃でき、守りに強くなる",
    "ゴジグルミ：遠隔攻撃でき、攻撃が強くなる",
};
// The CHN value each costume gives, in the order of CostumeText.
const int CostumeForm[COSTUME_ROWS] = {80, 81, 79, 82, 83};
// A 0 means the costume is listed without a condition; any other number is looked up through
// ItemBuffa_Get and hides the row while it is unset.
const int CostumeFlag[COSTUME_ROWS] = {0, 0, 1960, 1961, 1962};

int MemberCommandSel = 0;

namespace {

constexpr int kRowH = 28;
constexpr int kTextSize = 20;
constexpr int kMeteorFlag = 1959; // メテオ and ノバ are listed
constexpr int kSpellLand = 3;     // 変身
constexpr uint32_t kWhite = 0xFFFFFFFF;

enum class CommandList { Whips, Songs, Costumes, Spells };

// The bits are tested in this order, so a unit with several set gets the first match, and one with
// none of them gets the spells.
CommandList ListOf(const Hito& u) {
    if (u.iHmFlag2 & 0x2000) return CommandList::Whips;
    if (u.iHmFlag2 & 0x4000) return CommandList::Songs;
    if (u.iHmFlag2 & 0x8000) return CommandList::Costumes;
    return CommandList::Spells;
}

// The rows of the open list: a name and a help line each, and for costumes the entry they show.
struct MenuRows {
    int n = 0;
    // Sized for the spells, the longest list. A listed row and its table entry differ only when a
    // costume before it is hidden.
    int entry[SPELL_ROWS] = {};
    const char* name[SPELL_ROWS] = {};
    const char* help[SPELL_ROWS] = {};
};

MenuRows RowsOf(const Hito& u, CommandList list) {
    MenuRows m;
    const char* const* text = SpellText;
    int helpBase = SPELL_ROWS;
    switch (list) {
    case CommandList::Whips:
    case CommandList::Songs:
        text = list == CommandList::Whips ? WhipText : SongText;
        // Serves the songs as well, which works because both tables hold six names before their
        // help lines.
        helpBase = WHIP_ROWS;
        // From level 51 five rows are listed, below that three.
        m.n = u.LV > 50 ? 5 : 3;
        break;
    case CommandList::Costumes:
        // Unlocked costumes close up without gaps. With 1961 set but 1960 and 1962 unset, the
        // entries are 0, 1 and 3, so row 2 shows entry 3.
        for (int e = 0; e < COSTUME_ROWS; ++e)
            if (CostumeFlag[e] == 0 || ItemBuffa_Get(CostumeFlag[e])) m.entry[m.n++] = e;
        for (int r = 0; r < m.n; ++r) {
            m.name[r] = CostumeText[m.entry[r]];
            m.help[r] = CostumeText[COSTUME_ROWS + m.entry[r]];
        }
        return m;
    case CommandList::Spells:
        m.n = ItemBuffa_Get(kMeteorFlag) ? 11 : 9;
        break;
    }
    for (int r = 0; r < m.n; ++r) {
        m.entry[r] = r;
        m.name[r] = text[r];
        m.help[r] = text[helpBase + r];
    }
    return m;
}

// The costume row marked as worn: its place among the listed costumes; any other form keeps iSkill.
int CostumeSel(const Hito& u) {
    // Counts the conditional costumes listed ahead of forms 82 and 83, matching the packing in
    // RowsOf. With 1960 unset and 1961 set, form 82 is row 2 and form 83 is row 3.
    const int a = ItemBuffa_Get(1960) ? 1 : 0, b = ItemBuffa_Get(1961) ? 1 : 0;
    switch (u.CHN) {
    case 80:
        return 0;
    case 81:
        return 1;
    case 79:
        return 2;
    case 82:
        return 2 + a;
    case 83:
        return 2 + a + b;
    default:
        return u.iSkill;
    }
}

// The 変身 spell decided: the flying form lands where its body fits, any other form takes off.
void SpellTransform(Hito& u) {
    int target = FORM_FLYING;
    if (u.CHN == FORM_FLYING) {
        // The body is tested one unit lower and one unit less high than its size. If the area is
        // blocked, the unit keeps flying and a notice tells the player.
        if (IsAreaBlocked(int(u.f_X), int(u.f_Y + 1), u.iSize, u.iSize - 1)) {
            NoticeTimer = 8;
            NoticeCode = NOTICE_CANNOTLAND;
            return;
        }
        target = 0;
    }
    if (target != u.CHN) Member_SetForm(target);
}

} // namespace

void MemberCommand_ResetState() {
    MemberCommandSel = 0;
    ClassChangeA = ClassChangeB = 0;
    ClassChangeUnit = -1;
    ClassChangeKind = 0;
    ClassChangeDelay = 0;
}

int Spell_ActionType(int row) {
    return row >= 0 && row < SPELL_ROWS ? SpellActionTable[row] : -1;
}

// Levels of 70 and more read the second tier. A row outside the table gives -1 here, while
// Song_ActionParam gives 0.
int Song_ActionType(int row, int level) {
    return row >= 0 && row < SONG_ROWS ? SongActionTable[level >= 70 ? 1 : 0][row][0] : -1;
}

int Song_ActionParam(int row, int level) {
    return row >= 0 && row < SONG_ROWS ? SongActionTable[level >= 70 ? 1 : 0][row][1] : 0;
}

// Changes the controlled unit's form and reloads what depends on it. Forms outside 0 to 99, or a
// missing unit, leave everything untouched.
void Member_SetForm(int form) {
    if (Control_Hito < 0 || form < 0 || form > 99) return;
    Hito* u = TeamManeger::GetHito(Control_Hito);
    if (!u) return;
    // Neither call below is passed the form, so CHN has to be set before them.
    u->CHN = form;
    // Clears the high byte and keeps the low one: 0x0103 becomes 0x0003. This comes before
    // CharaLoadone, so the load starts with those marks down.
    u->wTexReady &= 0x00FF;
    u->CharaLoadone();
    u->ApplyCharaFlags();
    u->iHmFlag6 |= 0x80;
}

// Draws the menu below its toolbar button and carries out the decision. It works on the controlled
// unit as it is at this moment, so the list can change between two paints.
void MemberCommandMenu_Paint() {
    if (Control_Hito < 0) return;
    Hito* u = TeamManeger::GetHito(Control_Hito);
    if (!u) return;
    // Control passed to a member without commands while the menu was open: it closes.
    if (!(u->iHmFlag2 & 0x1000)) {
        UiState = UI_NONE;
        return;
    }
    const CommandList list = ListOf(*u);
    const MenuRows rows = RowsOf(*u, list);
    if (rows.n <= 0) return;
    // Taken from the unit on each paint, so the mark follows a change of control or of form.
    MemberCommandSel = list == CommandList::Costumes ? CostumeSel(*u) : u->iSkill;

    const int x = ToolbarLayout[TB_MEMBERCOMMAND], y = TopBarHeight;
    int widest = 0;
    for (int r = 0; r < rows.n; ++r)
        widest = std::max(widest, GetJpTextWidth(rows.name[r], 0, 0, kTextSize));
    // The box is as wide as its longest name plus a margin; three rows give a height of 28 * 3 +
    // 12 = 96.
    const int w = std::max(32, 16 + widest), h = kRowH * rows.n + 12;
    SetDrawColor(0, 0, 0, 0);
    FillCanvasRect(x, y, w, h);
    if (g_lpUiTex[8]) DrawTexture(g_lpUiTex[8], float(x), float(y), float(w), float(h), kWhite, true);
    DrawFrameRect(float(x), float(y), float(w), float(h), 0xFFF0F000);

    const bool flying = u->CHN == FORM_FLYING;
    for (int r = 0; r < rows.n; ++r) {
        // While the unit flies, only the 変身 row is marked and the others are greyed, since any
        // choice will mean landing.
        const bool marked = flying ? r == kSpellLand : r == MemberCommandSel;
        if (marked)
            SetDrawColor(220, 100, 0, 255);
        else if (flying)
            SetDrawColor(80, 80, 80, 255);
        else
            SetDrawColor(220, 220, 220, 255);
        DrawCanvasText(rows.name[r], x + 8, y + 11 + kRowH * r, 0, kTextSize);
    }

    MouseOnList = 0;
    int r = MenuRow;
    if (CursorX > x && CursorX < x + w && CursorY > y && CursorY < y + h) {
        // The box is 12 pixels higher than its rows, so this can give one row too many: with three
        // rows, 90 pixels down gives 3. The clamp below brings it back to 2.
        r = (CursorY - y) / kRowH;
        MouseOnList = 1;
    }
    if (KeyNavMode) {
        if (NavCode == 2) {
            ++r;
            NavCode = -1;
        } else if (NavCode == 0) {
            --r;
            NavCode = -1;
        }
    }
    r = std::clamp(r, 0, rows.n - 1);
    MenuRow = r;
    DrawFrameRect(float(x + 4), float(y + 6 + kRowH * r), float(w - 8), float(kRowH), 0xFFF0F0F0);
    HintText = rows.help[r];

    // A press outside the box does nothing unless the keys are in use, and one already spent
    // elsewhere is ignored.
    if (!(MouseOnList || KeyNavMode) || !InputDecide || InputUsed) return;
    MemberCommandSel = r;
    u->iSkill = r;
    UiState = UI_NONE;
    InputUsed = 1;
    switch (list) {
    case CommandList::Costumes: {
        // The row has to go through entry, because hidden costumes shift the rows against
        // CostumeForm.
        const int form = CostumeForm[rows.entry[r]];
        if (form != u->CHN) Member_SetForm(form);
        break;
    }
    case CommandList::Spells:
        // Whichever row was picked in flight, it is turned into 変身, so the test below leads to a
        // landing attempt. The order of these two lines matters.
        if (u->CHN == FORM_FLYING) MemberCommandSel = u->iSkill = kSpellLand;
        if (u->iSkill == kSpellLand) SpellTransform(*u);
        break;
    case CommandList::Whips:
    case CommandList::Songs:
        break;
    }
}
