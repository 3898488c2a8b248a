/*
 * Composes what is spoken in the lessons, as Chinese text paired with a pinyin reading that
 * carries tone digits. The words come from a fixed table matched to the lesson table by lesson
 * number and letter position, so the two must be edited together. Story scripts and letter voices
 * join those words with the readings of the letters, while writing voices need only the letter or
 * the tone's name. The voice names start with the lesson number, which keeps equal tags in
 * different lessons apart.
 */
#include "CourseNarration.h"

#include <stdexcept>

namespace content::course {

namespace {

// Lesson by lesson, the word of each of its letters. Third tones before a third tone are
// written in the second, as they are said ("小狗" xiao2 gou3).
const std::vector<std::vector<Word>>& wordTable()
{
    // Row 0 is lesson 1, and the entries follow the order of that lesson's letters. The digit
    // after a syllable is its tone, with 5 for the neutral one. Where the letters stand for tones
    // the words are tone names: lesson 16 starts with ú and ī, hence 二声 and 一声.
    static const std::vector<std::vector<Word>> table = {
        {{"阿姨", "a1 yi2"}, {"公鸡喔喔", "gong1 ji1 wo1 wo1"}, {"白鹅", "bai2 e2"}},
        {{"衣服", "yi1 fu5"}, {"乌鸦", "wu1 ya1"}, {"小鱼", "xiao3 yu2"}},
        {{"一声", "yi1 sheng1"}, {"二声", "er4 sheng1"}, {"三声", "san1 sheng1"}, {"四声", "si4 sheng1"}},
        {{"爸爸", "ba4 ba5"}, {"婆婆", "po2 po5"}, {"妈妈", "ma1 ma5"}, {"飞机", "fei1 ji1"}},
        {{"弟弟", "di4 di5"}, {"兔子", "tu4 zi5"}, {"奶奶", "nai3 nai5"}, {"老虎", "lao2 hu3"}},
        {{"哥哥", "ge1 ge5"}, {"蝌蚪", "ke1 dou3"}, {"喝水", "he1 shui3"}},
        {{"小鸡", "xiao3 ji1"}, {"气球", "qi4 qiu2"}, {"西瓜", "xi1 gua1"}},
        {{"写字", "xie3 zi4"}, {"小草", "xiao2 cao3"}, {"雨伞", "yu2 san3"}},
        {{"蜘蛛", "zhi1 zhu1"}, {"吃饭", "chi1 fan4"}, {"狮子", "shi1 zi5"}, {"日出", "ri4 chu1"}},
        {{"鸭子", "ya1 zi5"}, {"娃娃", "wa2 wa5"}},
        {{"白菜", "bai2 cai4"}, {"黑板", "hei1 ban3"}, {"嘴巴", "zui3 ba5"}},
        {{"小猫", "xiao3 mao1"}, {"小狗", "xiao2 gou3"}, {"小牛", "xiao3 niu2"}},
        {{"叶子", "ye4 zi5"}, {"月亮", "yue4 liang5"}, {"耳朵", "er3 duo5"}},
        {{"大山", "da4 shan1"},
         {"大门", "da4 men2"},
         {"树林", "shu4 lin2"},
         {"轮子", "lun2 zi5"},
         {"白云", "bai2 yun2"}},
        {{"小羊", "xiao3 yang2"}, {"台灯", "tai2 deng1"}, {"星星", "xing1 xing5"}, {"彩虹", "cai3 hong2"}},
        {{"二声", "er4 sheng1"},
         {"一声", "yi1 sheng1"},
         {"二声", "er4 sheng1"},
         {"四声", "si4 sheng1"},
         {"四声", "si4 sheng1"},
         {"三声", "san1 sheng1"}},
        {{"蜘蛛", "zhi1 zhu1"},
         {"吃饭", "chi1 fan4"},
         {"狮子", "shi1 zi5"},
         {"日出", "ri4 chu1"},
         {"写字", "xie3 zi4"},
         {"刺猬", "ci4 wei5"},
         {"丝瓜", "si1 gua1"}},
        {{"乌鸦", "wu1 ya1"}, {"衣服", "yi1 fu5"}, {"音乐", "yin1 yue4"}, {"老鹰", "lao3 ying1"}},
        {{"小鱼", "xiao3 yu2"}, {"月亮", "yue4 liang5"}, {"白云", "bai2 yun2"}},
        {{"叶子", "ye4 zi5"}, {"公园", "gong1 yuan2"}},
        {{"数字八", "shu4 zi4 ba1"},
         {"爸爸", "ba4 ba5"},
         {"头发", "tou2 fa5"},
         {"打鼓", "da2 gu3"},
         {"小河", "xiao3 he2"},
         {"小马", "xiao2 ma3"},
         {"大米", "da4 mi3"},
         {"小蛇", "xiao3 she2"}},
        {{"下雪", "xia4 xue3"},
         {"白色", "bai2 se4"},
         {"飞机", "fei1 ji1"},
         {"你好", "ni2 hao3"},
         {"九个", "jiu3 ge4"},
         {"六个", "liu4 ge4"},
         {"美丽", "mei3 li4"},
         {"走路", "zou3 lu4"}},
        {{"上班", "shang4 ban1"},
         {"听懂", "ting1 dong3"},
         {"滚动", "gun3 dong4"},
         {"金色", "jin1 se4"},
         {"军人", "jun1 ren2"},
         {"水井", "shui2 jing3"},
         {"好冷", "hao2 leng3"},
         {"大灰狼", "da4 hui1 lang2"}},
        {{"下雨", "xia4 yu3"},
         {"小脚", "xiao2 jiao3"},
         {"小鸟", "xiao2 niao3"},
         {"画画", "hua4 hua4"},
         {"火车", "huo3 che1"},
         {"回家", "hui2 jia1"},
         {"念书", "nian4 shu1"},
         {"西瓜", "xi1 gua1"}},
    };
    return table;
}

// The lesson's number, 1 to 24, as it is said and written.
Word numberOf(int n)
{
    // The empty entry at 0 lets a digit serve as its own index. It is not read, because tens and
    // ones are used only when above zero.
    static const char* const digits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static const char* const readings[] = {"", "yi1", "er4", "san1", "si4", "wu3", "liu4", "qi1", "ba1", "jiu3"};
    if (n < 1 || n > 99)
        throw std::out_of_range("no number word for " + std::to_string(n));
    Word w;
    const int tens = n / 10, ones = n % 10;
    // From 10 to 19 the ten is said without a leading one: 14 gives 十四, "shi2 si4", and 24 gives
    // 二十四, "er4 shi2 si4".
    if (tens > 1) {
        w.heard += digits[tens];
        w.pinyin += std::string(readings[tens]) + " ";
    }
    if (tens > 0) {
        w.heard += "十";
        w.pinyin += "shi2";
    }
    if (ones > 0) {
        w.heard += digits[ones];
        // The space belongs to the ones, so 20 ends in "shi2" with no trailing blank and 7 has no
        // leading one.
        w.pinyin += (tens > 0 ? " " : "") + std::string(readings[ones]);
    }
    return w;
}

std::string nameOf(const Lesson& lesson, const std::string& what)
{
    return "say" + std::to_string(lesson.number) + "_" + what;
}

} // namespace

// Returns a reference into the static table, valid until the program ends.
const Word& wordOf(const Lesson& lesson, std::size_t k)
{
    const auto& table = wordTable();
    // A lesson number of 0 wraps to a huge index here, which the first test below rejects before
    // table[l] is read.
    const auto l = static_cast<std::size_t>(lesson.number - 1);
    if (l >= table.size() || table[l].size() != lesson.letters.size() || k >= table[l].size())
        throw std::logic_error("lesson " + lesson.id + ": one word per letter");
    return table[l][k];
}

// Returns the phrases in speaking order: an opening, one or two for each letter, and a closing.
// For lesson 7, with three letters, story 1 has five phrases and story 3 has eight.
std::vector<Phrase> storyScript(const Lesson& lesson, int type)
{
    // Rejecting other types here lets the default branches of both switches stand for type 3.
    if (type < 1 || type > 3)
        throw std::invalid_argument("no story of type " + std::to_string(type));
    const std::string story = "story" + std::to_string(type) + "_";
    std::vector<Phrase> out;
    // A phrase carries the index of its letter, or -1 when it belongs to none, as the opening and
    // closing do. The tag becomes part of the voice name, so it must not repeat within a story.
    auto add = [&](const std::string& tag, std::string heard, std::string pinyin, int letter = -1) {
        out.push_back({Voice{nameOf(lesson, story + tag), std::move(heard), std::move(pinyin)}, letter});
    };
    const Word number = numberOf(lesson.number);
    switch (type) {
    case 1:
        add("open", "第" + number.heard + "课，我们认识新朋友",
            "di4 " + number.pinyin + " ke4, wo3 men5 ren4 shi5 xin1 peng2 you5");
        break;
    case 2: add("open", "小鸡考考你", "xiao3 ji1 kao3 kao5 ni3"); break;
    default: add("open", "你真棒，再听一遍", "ni3 zhen1 bang4, zai4 ting1 yi2 bian4"); break;
    }
    // Eight letters with their words would take too long: there, the first story says the
    // letters alone and the third the words alone, each word with its letter's bubble.
    const bool briefly = lesson.letters.size() >= 8;
    for (std::size_t k = 0; k < lesson.letters.size(); ++k) {
        const std::string& letter = lesson.letters[k];
        const std::string reading = readingOf(letter, lesson.number);
        // Looked up for story 2 as well, which does not speak it, so a word table that does not
        // match the letters throws for every type.
        const Word& word = wordOf(lesson, k);
        const std::string n = std::to_string(k + 1);
        const int at = static_cast<int>(k);
        if (type == 1 && !briefly) {
            add(n, letter + "，" + word.heard, reading + ", " + word.pinyin, at);
        } else if (type == 3 && briefly) {
            add("word" + n, word.heard, word.pinyin, at);
        } else if (type == 3) {
            // The word comes first and without a letter index; only the phrase after it, the
            // letter itself, carries one.
            add("word" + n, word.heard, word.pinyin);
            add(n, letter, reading, at);
        } else {
            add(n, letter, reading, at);
        }
    }
    switch (type) {
    case 1: add("close", "跟我读一读吧", "gen1 wo3 du2 yi5 du2 ba5"); break;
    case 2: add("close", "一起玩游戏吧", "yi4 qi3 wan2 you2 xi4 ba5"); break;
    default: add("close", "再玩一次吧", "zai4 wan2 yi2 ci4 ba5"); break;
    }
    return out;
}

// Says the letter, its word and the letter again: lesson 4's second letter gives "p，婆婆，p", named
// "say4_letter2". The letter package requires this voice to fit within the letter's segment, so a
// longer word may need a longer segment.
Voice letterVoice(const Lesson& lesson, std::size_t k)
{
    const std::string& letter = lesson.letters.at(k);
    const std::string reading = readingOf(letter, lesson.number);
    const Word& word = wordOf(lesson, k);
    return {nameOf(lesson, "letter" + std::to_string(k + 1)), letter + "，" + word.heard + "，" + letter,
            reading + ", " + word.pinyin + ", " + reading};
}

Voice writingVoice(const Lesson& lesson, const WritingItem& item)
{
    static const Word toneNames[] = {
        {"一声", "yi1 sheng1"}, {"二声", "er4 sheng1"}, {"三声", "san1 sheng1"}, {"四声", "si4 sheng1"}};
    Word what;
    // An item with a letter is announced by it. Only tone marks leave the letter empty, and they
    // are recognised by their tag.
    if (!item.letter.empty()) {
        what = {item.letter, readingOf(item.letter, lesson.number)};
    } else if (item.tag.size() == 5 && item.tag.rfind("tone", 0) == 0 && item.tag[4] >= '1' && item.tag[4] <= '4') {
        // The test above admits only the digits 1 to 4, which keeps the index within the array:
        // "tone3" gives index 2, 三声.
        what = toneNames[item.tag[4] - '1'];
    } else {
        throw std::logic_error("writing item \"" + item.tag + "\" writes neither a letter nor a tone");
    }
    // The name is built from the tag rather than the letter, so ü gives "say2_write_v" in plain
    // ASCII.
    return {nameOf(lesson, "write_" + item.tag), "写一写，" + what.heard, "xie3 yi5 xie3, " + what.pinyin};
}

} // namespace content::course
