#include "platform/Form.h"
#include "platform/qt/QtReach.h"

#include <QImage>
#include <QRegion>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

// What showing one frame of the game window costs in its window and in full screen: the
// window's own paint of the 800 x 600 client area into a screen-sized picture, magnified by
// the whole factor that fits. A tick repaints the view only; the black border is painted when
// the window is uncovered. The floor is a plain copy of as many bytes as the view covers.

namespace {

class GameSizedForm : public TForm
{
public:
    GameSizedForm() : TForm(800, 600, clBlack, "Кадр")
    {
        for (int y = 0; y < 600; y += 4) {
            Canvas().Pen.Color = RGB(y % 256, 255 - y % 256, 90);
            Canvas().MoveTo(0, y);
            Canvas().LineTo(800, y);
        }
    }
};

struct Screen
{
    int width, height;
};
constexpr Screen kScreens[] = {{800, 600}, {1920, 1080}, {2560, 1600}, {3840, 2160}};

TFormPtr<GameSizedForm> FormOnScreen(const Screen& screen, QImage& shown)
{
    auto form = CreateForm<GameSizedForm>();
    if (screen.width != 800 || screen.height != 600) {
        form->SetFullScreen(true);
    }
    QtWidgetOf(*form).resize(screen.width, screen.height);
    shown = QImage(screen.width, screen.height, QImage::Format_RGB32);
    return form;
}

void BM_PresentTick(benchmark::State& state)
{
    const Screen& screen = kScreens[state.range(0)];
    QImage shown;
    auto form = FormOnScreen(screen, shown);
    const QRect view = QtWidgetOf(*form).Scale().ToArea(QRect(0, 0, 800, 600));
    for (auto _ : state) {
        QtWidgetOf(*form).render(&shown, QPoint(), QRegion(view));
        benchmark::DoNotOptimize(shown.constBits());
    }
    state.counters["factor"] = QtWidgetOf(*form).Scale().Factor;
}
BENCHMARK(BM_PresentTick)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_PresentUncovered(benchmark::State& state)
{
    const Screen& screen = kScreens[state.range(0)];
    QImage shown;
    auto form = FormOnScreen(screen, shown);
    for (auto _ : state) {
        QtWidgetOf(*form).render(&shown);
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_PresentUncovered)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_CopyFloor(benchmark::State& state)
{
    const Screen& screen = kScreens[state.range(0)];
    const int factor = std::max(1, std::min(screen.width / 800, screen.height / 600));
    const std::size_t bytes = std::size_t{800} * 600 * 4 * factor * factor;
    std::vector<unsigned char> from(bytes, 7);
    std::vector<unsigned char> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_CopyFloor)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
