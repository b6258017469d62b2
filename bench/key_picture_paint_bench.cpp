// What the look of the buttons costs: the Russian keyboard picture shown for the first time
// (built, laid out and painted), and its keys painted, with
//   flat:        the program's own style, flat faces over Fusion;
//   fusion:      plain Fusion, gradient faces;
//   style_sheet: Fusion with one application-wide style sheet that draws flat faces, the
//                cheapest form of style sheets (per-key sheets would also re-polish a key at
//                every change of its colour).
// Run on the offscreen display with the recording platform.
#include "app/app_setup.h"
#include "app/screen_stack.h"
#include "core/flat_face_style.h"
#include "core/session.h"
#include "drills/keyboard/key_picture_screen.h"
#include "drills/keyboard/keyboard_buttons.h"
#include "test_platform.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

enum class Look { Flat, Fusion, StyleSheet };

void useLook(Look look)
{
    qApp->setStyleSheet(QString());
    if (look == Look::Flat) {
        QApplication::setStyle(new FlatFaceStyle);
        return;
    }
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (look == Look::StyleSheet) {
        qApp->setStyleSheet(QStringLiteral(
            "QPushButton { background-color: palette(button); border: 1px solid gray; }"));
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

struct Trainer {
    Trainer()
    {
        stack.registerScreen(ScreenId::Рус1, [](ScreenStack& s) { return new Рус1(s); });
        stack.coverDisplay();
        stack.show();
        QApplication::setActiveWindow(&stack);
        сеанс[DrillCode::Ру1].мин = 500;
        platform.activeLayout = TestPlatform::Layout::Russian;
    }

    KeyPictureScreen* show()
    {
        return dynamic_cast<KeyPictureScreen*>(stack.showScreen(ScreenId::Рус1));
    }

    BenchPlatform platform;
    Сеанс сеанс;
    ScreenStack stack{сеанс, platform};
};

void ShowKeyPicture(benchmark::State& state, Look look)
{
    useLook(look);
    QImage picture(1024, 768, QImage::Format_RGB32);
    for (auto _ : state) {
        Trainer trainer;
        trainer.show();
        trainer.stack.render(&picture);
    }
}
BENCHMARK_CAPTURE(ShowKeyPicture, flat, Look::Flat);
BENCHMARK_CAPTURE(ShowKeyPicture, fusion, Look::Fusion);
BENCHMARK_CAPTURE(ShowKeyPicture, style_sheet, Look::StyleSheet);

// Every key of the picture painted once, one of them red: the buttons' share of a repaint.
void PaintKeys(benchmark::State& state, Look look)
{
    useLook(look);
    Trainer trainer;
    KeyPictureScreen* screen = trainer.show();
    screen->clickStart();
    QImage picture(1024, 768, QImage::Format_RGB32);
    for (auto _ : state) {
        for (QPushButton* key : screen->keyboard().buttons()) {
            key->render(&picture, key->pos());
        }
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<int64_t>(screen->keyboard().buttons().size()));
}
BENCHMARK_CAPTURE(PaintKeys, flat, Look::Flat);
BENCHMARK_CAPTURE(PaintKeys, fusion, Look::Fusion);
BENCHMARK_CAPTURE(PaintKeys, style_sheet, Look::StyleSheet);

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
