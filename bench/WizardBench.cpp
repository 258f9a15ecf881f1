// The wizard's figures: start-up to its shown window, and one column of the highlight banner's sweep.
#include "Bench.h"
#include "WidgetTree.h"

#include "platform/PictureBox.h"
#include "platform/Program.h"
#include "platform/Timer.h"
#include "wizard/WizardWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>

namespace quillora::bench {

namespace {

class StartedWizard : public Program {
public:
    StartedWizard()
    {
        platform::setProgramTitle(QStringLiteral("Quillora Setup Wizard"));
        window_.show();
    }
    std::vector<QWidget*> windows() override { return {&window_}; }
    wizard::WizardWindow& window() { return window_; }

private:
    wizard::WizardWindow window_;
};

// Waits for the start-up's own banner animation to end, so a measured sweep runs alone.
void settleBanners(wizard::WizardWindow& window)
{
    const auto* sweep = window.findChild<platform::Timer*>(QStringLiteral("Timer1"));
    for (int i = 0; i < 2000 && sweep->running(); ++i)
        QApplication::processEvents();
}

void BM_StartupWizardOurs(benchmark::State& state)
{
    for (auto _ : state) {
        FrameClock::instance().reset();
        const Clock::time_point start = Clock::now();
        StartedWizard wizard;
        const Clock::time_point flushed = FrameClock::instance().waitFlushed(wizard.windows());
        state.SetIterationTime(std::chrono::duration<double>(flushed - start).count());
        state.counters["widgets"] = widgetCount(&wizard.window());
    }
}

// The same widget tree in plain Qt, built from the dump of our window.
void BM_StartupWizardBare(benchmark::State& state)
{
    const QString tree = treeFile(QStringLiteral("wizard"));
    const QJsonArray parsed = readWidgetTree(tree);
    for (auto _ : state) {
        FrameClock::instance().reset();
        const Clock::time_point start = Clock::now();
        const auto windows = buildWidgetTree(parsed);
        const Clock::time_point flushed = FrameClock::instance().waitFlushed(showAll(windows));
        state.SetIterationTime(std::chrono::duration<double>(flushed - start).count());
    }
    state.counters["widgets"] = treeWidgetCount(tree);
}

// The banners are 3855 x 255 twips; the sweep walks the label's 3825 twips one pixel column at a time.
constexpr int kColumns = 3825 / 15 + 1;

void BM_BannerColumnOurs(benchmark::State& state)
{
    StartedWizard wizard;
    waitShown(wizard.windows());
    settleBanners(wizard.window());
    auto* banner = wizard.window().findChild<platform::PictureBox*>(QStringLiteral("HLBack[0]"));
    auto* sweep = wizard.window().findChild<platform::Timer*>(QStringLiteral("Timer1"));
    for (auto _ : state) {
        // A paint arms the one-shot timer; its tick runs the whole sweep.
        emit banner->paintRequested();
        sweep->fire();
    }
    state.SetItemsProcessed(state.iterations() * kColumns);
    state.counters["columns"] = kColumns;
}

// A plain widget over an image, with the same pixel reads and writes, repaints and event passes.
class BareBanner : public QWidget {
public:
    BareBanner() : image_(257, 17, QImage::Format_RGB32) { setFixedSize(image_.size()); }
    void clear()
    {
        image_.fill(palette().color(QPalette::Window));
        QPainter painter(&image_);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 255, 17), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("To begin setting up your menu, click next..."));
        update();
    }
    QRgb pixel(int x, int y) const { return image_.valid(x, y) ? image_.pixel(x, y) : 0; }
    void setPixel(int x, int y, QRgb colour)
    {
        if (!image_.valid(x, y))
            return;
        image_.setPixel(x, y, colour);
        update(x, y, 1, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

void BM_BannerColumnBare(benchmark::State& state)
{
    // Inside a frame, as the wizard's banners sit in their stage's frame.
    QGroupBox frame(QStringLiteral("Welcome"));
    frame.resize(273, 297);
    auto* box = new BareBanner;
    box->setParent(&frame);
    box->move(8, 80);
    BareBanner& banner = *box;
    frame.show();
    waitShown({&frame});
    for (auto _ : state) {
        banner.clear();
        for (int column = 0; column < kColumns; ++column) {
            const double d = column * 15.0;
            const QRgb colour =
                qRgb(qRound(255 - d * (43 / 3825.0)), qRound(255 - d * (43 / 3825.0)), qRound(d * (212 / 3825.0)));
            for (int row = 0; row <= 17; ++row) {
                if ((banner.pixel(column, row) & 0xFFFFFF) != 0)
                    banner.setPixel(column, row, colour);
                if ((banner.pixel(column + 1, row) & 0xFFFFFF) != 0)
                    banner.setPixel(column + 1, row, qRgb(255, 0, 0));
                if (!banner.isVisible())
                    return;
            }
            QApplication::processEvents();
            if (banner.pixel(0, 0) != qRgb(255, 255, 0))
                break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kColumns);
    state.counters["columns"] = kColumns;
}

BENCHMARK(BM_StartupWizardOurs)->Name("startup/wizard/ours")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupWizardBare)->Name("startup/wizard/bare")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BannerColumnOurs)->Name("banner_sweep/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BannerColumnBare)->Name("banner_sweep/bare")->Unit(benchmark::kMillisecond);

} // namespace

std::unique_ptr<Program> startWizard()
{
    return std::make_unique<StartedWizard>();
}

} // namespace quillora::bench
