// The keystroke path of a character drill: a key event from the display reaches the key
// catcher, passes the key guard and the keystroke check, and leaves the tallies, the layout and
// the next target updated. Run on the offscreen display with the recording platform.
#include "app/app_setup.h"
#include "app/screen_stack.h"
#include "core/session.h"
#include "drills/character_drill_screen.h"
#include "input/cp1251.h"
#include "input/physical_keys.h"
#include "test_platform.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace {

struct KeyOfCharacter {
    int xKeycode = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// The physical key of every Windows-1251 character of the Russian layout.
std::array<KeyOfCharacter, 256> russianKeys()
{
    std::array<KeyOfCharacter, 256> keys{};
    for (const PhysicalKey& key : physicalKeys()) {
        for (const bool shift : {false, true}) {
            const QChar typed(shift ? key.ruShift : key.ru);
            const int code = cp1251::fromUnicode(typed);
            if (code > 0 && keys[static_cast<std::size_t>(code)].xKeycode == 0) {
                keys[static_cast<std::size_t>(code)] = {
                    key.xKeycode, shift ? Qt::ShiftModifier : Qt::NoModifier, QString(typed)};
            }
        }
    }
    return keys;
}

void press(QWidget* target, const KeyOfCharacter& key)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, 0, key.modifiers, static_cast<quint32>(key.xKeycode), 0, 0x2000,
                        key.text);
        QApplication::sendEvent(target, &event);
    }
}

// The recording platform with real pseudo-random draws, so that every target comes up.
class BenchPlatform : public TestPlatform {
public:
    double Rnd() override { return m_uniform(m_engine); }

private:
    std::mt19937 m_engine{20091214};
    std::uniform_real_distribution<double> m_uniform{0.0, 1.0};
};

struct Bench {
    Bench()
    {
        stack.registerScreen(ScreenId::Рус2, [](ScreenStack& s) { return new Рус2(s); });
        stack.coverDisplay();
        stack.show();
        QApplication::setActiveWindow(&stack);
        сеанс[DrillCode::Ру2].мин = 500;
        screen = dynamic_cast<Рус2*>(stack.showScreen(ScreenId::Рус2));
        screen->clickStart();
        catcher = screen->findChild<QWidget*>(QStringLiteral("Command26"));
        platform.activeLayout = TestPlatform::Layout::Russian;
    }

    BenchPlatform platform;
    Сеанс сеанс;
    ScreenStack stack{сеанс, platform};
    Рус2* screen = nullptr;
    QWidget* catcher = nullptr;
};

// A right keystroke: counted, next character drawn and shown.
void RightKeystroke(benchmark::State& state)
{
    Bench bench;
    const auto keys = russianKeys();
    for (auto _ : state) {
        press(bench.catcher, keys[static_cast<std::size_t>(bench.screen->цель)]);
        bench.platform.calls.clear();
    }
    benchmark::DoNotOptimize(bench.сеанс[DrillCode::Ру2].зн.value());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RightKeystroke);

// A keystroke typed in the Latin layout: translated through the key mapping, the layout
// switched back, counted right.
void LatinLayoutKeystroke(benchmark::State& state)
{
    Bench bench;
    auto keys = russianKeys();
    for (auto& key : keys) {
        if (const PhysicalKey* physical = keyByXKeycode(key.xKeycode)) {
            const bool shift = key.modifiers.testFlag(Qt::ShiftModifier);
            key.text = QString(QChar(shift ? physical->usShift : physical->us));
        }
    }
    for (auto _ : state) {
        press(bench.catcher, keys[static_cast<std::size_t>(bench.screen->цель)]);
        bench.platform.calls.clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LatinLayoutKeystroke);

// A wrong keystroke: the error sound and one more error, the target stays.
void WrongKeystroke(benchmark::State& state)
{
    Bench bench;
    const KeyOfCharacter digit{10, Qt::NoModifier, QStringLiteral("1")};
    for (auto _ : state) {
        press(bench.catcher, digit);
        bench.platform.calls.clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WrongKeystroke);

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    configureApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
