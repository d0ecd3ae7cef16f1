/*
 * Looks up the frame's words in one fixed table, the English text serving both as key and as
 * fallback. FrameText answers English at once without touching the table; for Chinese it walks the
 * rows until one matches exactly. It keeps no state and answers a fresh string each time.
 */
#include "shell/FrameTexts.h"

#include <array>
#include <utility>

namespace app {
namespace {

// The size must equal the number of rows: one row more does not compile, and one less leaves an
// empty pair at the end, which would match an empty key.
constexpr std::array<std::pair<std::string_view, std::string_view>, 45> kChinese{{
    {"Paused", "暂停"},
    {"Resume", "继续"},
    {"Settings", "设置"},
    {"History", "对话记录"},
    {"Quit", "退出"},
    {"Back", "返回"},
    {"Music", "音乐"},
    {"Effects", "音效"},
    {"Buddy's voice", "伙伴的声音"},
    {"Mute all", "全部静音"},
    {"Text speed", "文字速度"},
    {"Language", "语言"},
    {"Display", "显示"},
    {"Reduce motion", "减少晃动"},
    {"Pause in background", "后台时暂停"},
    {"Lines wait", "逐句按键继续"},
    {"Self-voicing", "朗读"},
    {"High contrast", "高对比度"},
    {"Panel text", "面板文字"},
    {"Catch help", "接球辅助"},
    {"Not available", "不可用"},
    {"Self-voicing on", "朗读已开启"},
    {"Play catch", "玩接球"},
    {"Battle", "战斗"},
    {"Boat trip", "划船"},
    {"Gift code", "礼物码"},
    {"Bring the buddy back", "让伙伴回来"},
    {": ", "："},
    {". ", "。"},
    {"On", "开"},
    {"Off", "关"},
    {"Slow", "慢"},
    {"Normal", "正常"},
    {"Fast", "快"},
    {"Instant", "立即"},
    {"Window", "窗口"},
    {"Fullscreen", "全屏"},
    {"Nothing has been said yet.", "还没有说过话。"},
    {"Press any key", "按任意键"},
    {"Tap to start", "轻触开始"},
    {"Screenshot saved", "截图已保存"},
    {"Screenshot failed", "截图失败"},
    {"This browser is not keeping the buddy's memories", "这个浏览器没有留住小伙伴的记忆"},
    {"Wheel or arrows scroll", "滚轮或方向键滚动"},
    {"Esc: back", "Esc：返回"},
}};

} // namespace

std::string FrameText(std::string_view english, Language language) {
    if (language != Language::Chinese) return std::string(english);
    for (const auto& [en, zh] : kChinese)
        if (en == english) return std::string(zh);
    return std::string(english);
}

} // namespace app
