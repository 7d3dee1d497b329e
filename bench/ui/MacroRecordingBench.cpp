// The macro editor keeps up with the user, measured as a user meets it: the whole window under
// an X server of its own (Xvfb), the skin's style sheet, the emulated keyboard, the macro tab.
//
// 1. Recording: a second thread types with XTEST at 20 keys a second (a press and a release
//    each, alternating keys) into a recording while another program has the focus. For every
//    event the time from sending it to the X server until the window has painted the row it
//    made (the window's repaint after the row appeared has finished) is taken.
// 2. A macro of 2000 actions: the list is scrolled through from top to bottom and back, and
//    edited (moves, deletes, inserted mouse moves, typed delays; each one saves the macro) while
//    a 1 ms timer measures the gaps between event-loop iterations.
//
//   morvek_macro_recording_bench [SECONDS]   (default 20 s of typing)
//
// Prints the latency percentiles and the longest gaps; exits 1 when a goal is missed: the 99th
// percentile of the latency and every gap under 16 ms (one frame at 60 Hz).
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "EventLoopWait.h"
#include "app/ControlFactory.h"
#include "app/DeviceModels.h"
#include "app/DeviceOptionUI.h"
#include "app/DevicePageUI.h"
#include "app/MainWnd.h"
#include "app/ResourceManager.h"
#include "app/controls/CComboEditContainerElementUI.h"
#include "app/controls/CComboEditListUI.h"
#include "app/panels/CMacroControlUI.h"
#include "devices/TalvorenUSBDevice.h"
#include "emulator/EmulatorBackend.h"
#include "macros/MacroEvent.h"
#include "platform/JsonFile.h"
#include "support/SourcePaths.h"
#include "support/TempFolder.h"
#include "support/XTestInput.h"
#include "support/XvfbServer.h"

using namespace morvek;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kGoalMs = 16.0;
constexpr int kKeysPerSecond = 20;
constexpr size_t kLongMacro = 2000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Waiting sleeps in the event loop as the running window does (see EventLoopWait.h).
void Wait(int ms) { morvek::bench::WaitUntil([] { return false; }, ms); }

bool WaitFor(const std::function<bool()>& done, int ms = 5000) { return morvek::bench::WaitUntil(done, ms); }

// Wall and thread CPU time of one handling on the user-interface thread: the CPU time leaves
// out the time other programs of a shared machine took the processor.
struct Handling {
    double wallMs;
    double cpuMs;
};

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

template <class Work>
Handling Measure(Work work) {
    const double cpu = ThreadCpuMs();
    const Clock::time_point wall = Clock::now();
    work();
    return {Ms(Clock::now() - wall), ThreadCpuMs() - cpu};
}

double Percentile(std::vector<double> values, int percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * static_cast<size_t>(percent) / 100)];
}

// Marks the end of every repaint of a window: the top-level widget handles its update request
// (paints the changed controls and puts them on the screen) and the time after it is kept.
class RepaintClock : public QObject {
public:
    explicit RepaintClock(QWidget* window) { window->installEventFilter(this); }
    std::function<void()> afterRepaint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest || inside_) return false;
        inside_ = true;
        watched->event(event);
        inside_ = false;
        if (afterRepaint) afterRepaint();
        return true;
    }

private:
    bool inside_ = false;
};

// Measures the gaps between event-loop iterations while it lives.
class GapMeter {
public:
    GapMeter() {
        clock_.start();
        last_ = clock_.nsecsElapsed();
        tick_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            gaps.push_back((now - last_) / 1e6);
            last_ = now;
        });
        tick_.start(1);
    }
    std::vector<double> gaps;

private:
    QElapsedTimer clock_;
    qint64 last_ = 0;
    QTimer tick_;
};

struct Window {
    emulator::EmulatorBackend emulator;
    std::unique_ptr<app::CMainWnd> main;
    QWidget* page = nullptr;

    template <class Control = QWidget>
    Control* Get(const char* name) const { return page->findChild<Control*>(name); }
    void Click(const char* name) const { Get<QAbstractButton>(name)->click(); }
    app::CComboEditListUI* List() const { return Get<app::CComboEditListUI>("macro_action_list"); }
};

bool OpenMacroTab(Window& w) {
    app::CResourceManager& resources = app::CResourceManager::GetInstance();
    resources.SetResourcePath(morvek::test::SourceSkinDir());
    resources.LoadResource();
    QFile style(resources.FilePath("style.qss"));
    if (style.open(QIODevice::ReadOnly)) qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    app::RegisterCustomControls(app::CControlFactory::GetInstance());
    w.emulator.Attach(emulator::EmulatedKind::Keyboard);
    w.main = std::make_unique<app::CMainWnd>(w.emulator, app::DeviceModels(w.emulator));
    w.main->SetMessageBoxFunction([](const QString&, bool, int) { return 1; });
    w.main->show();
    if (!WaitFor([&] { return w.main->DeviceList().VisibleCount() == 1; })) return false;
    app::CDeviceList& list = w.main->DeviceList();
    for (int i = 0; i < list.Count(); ++i) {
        if (list.IsEntryVisible(i)) list.Entry(i)->SelectButton()->click();
    }
    if (w.main->CurrentDevice() == nullptr || w.main->CurrentDevice()->Kind() != kKindKeyboard) return false;
    w.page = w.main->PageOf(w.main->CurrentDevice());
    w.Click("macro_Op_tab");
    if (!WaitFor([&] { return w.List()->isVisible(); })) return false;
    w.Click("macro_btn_name_add");
    return true;
}

// The user-interface thread's CPU share over a plain event loop of ms milliseconds.
double LoopCpuShare(int ms) {
    const double before = ThreadCpuMs();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return (ThreadCpuMs() - before) / ms * 100;
}

int MeasureRecording(Window& w, const std::string& display, int seconds) {
    std::printf("macro tab shown, nothing typed: user-interface thread CPU %.1f %% of one core\n", LoopCpuShare(5000));
    morvek::test::XTestInput focus(display);
    focus.OpenFocusedWindow(1140, 700, 120, 80);
    w.Click("macro_btn_starredio");

    std::mutex mutex;
    std::deque<Clock::time_point> sent;  // send times of the events not yet shown, in order
    std::vector<double> latencies;
    int shownRows = 0;
    RepaintClock repaint(w.main.get());
    repaint.afterRepaint = [&] {
        const Clock::time_point now = Clock::now();
        std::lock_guard lock(mutex);
        while (shownRows < w.List()->RowCount() && !sent.empty()) {
            latencies.push_back(Ms(now - sent.front()));
            sent.pop_front();
            ++shownRows;
        }
    };

    std::atomic<bool> typing{true};
    std::thread typist([&] {
        morvek::test::XTestInput input(display);
        const uint8_t keys[] = {38, 56, 54, 40};  // A, B, C, D
        const auto half = std::chrono::microseconds(1000000 / kKeysPerSecond / 2);
        auto next = Clock::now();
        for (int i = 0; typing && i < seconds * kKeysPerSecond * 2; ++i) {
            std::this_thread::sleep_until(next);
            next += half;
            {
                std::lock_guard lock(mutex);
                sent.push_back(Clock::now());
            }
            input.Key(keys[(i / 2) % 4], i % 2 == 0);
        }
        input.Sync();  // the server has taken every event before the connection closes
    });
    // A plain event loop, as the program runs: the thread's CPU time is what recording costs.
    const double cpuBefore = ThreadCpuMs();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000 + 500, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpuMs = ThreadCpuMs() - cpuBefore;
    typing = false;
    typist.join();
    const int sentEvents = seconds * kKeysPerSecond * 2;
    WaitFor([&] { return w.List()->RowCount() >= sentEvents; }, 2000);
    Wait(100);
    w.Click("macro_btn_stopredio");

    std::printf("recording: %zu events at %d keys a second into a macro of %d rows\n", latencies.size(), kKeysPerSecond,
                w.List()->RowCount());
    std::printf("  X event to row shown: median %.2f ms, 99th percentile %.2f ms, longest %.2f ms\n",
                Percentile(latencies, 50), Percentile(latencies, 99), Percentile(latencies, 100));
    std::printf("  user-interface thread CPU: %.1f %% of one core, %.2f ms per event\n",
                cpuMs / (seconds * 1000 + 500) * 100, latencies.empty() ? 0.0 : cpuMs / latencies.size());
    const bool allShown = latencies.size() == static_cast<size_t>(sentEvents);

    if (!allShown) std::printf("  not every event became a row\n");
    return allShown && Percentile(latencies, 99) < kGoalMs ? 0 : 1;
}

int MeasureLongMacro(Window& w, const std::filesystem::path& folder) {
    // A macro of 2000 actions, as a long recording leaves it.
    const Json::Value list = readjsonFile(folder / "macro.config");
    Json::Value events(Json::arrayValue);
    for (size_t i = 0; i < kLongMacro; ++i)
        events.append(MacroEvent{kMacroEventKey, 4 + static_cast<int>(i % 26), i % 2 == 0, 30}.ToJson());
    Json::Value document;
    document["Events"] = events;
    WriteJsonFile(folder / (list["MacroInfo"][0]["Guid"].asString() + ".mac"), document);
    w.Click("macro_btn_cancel");  // loads it
    app::CComboEditListUI* view = w.List();
    if (view->RowCount() != static_cast<int>(kLongMacro)) {
        std::printf("the long macro did not load (%d rows)\n", view->RowCount());
        return 1;
    }
    Wait(300);

    std::vector<double> scrollWall, scrollCpu, editWall, editCpu;
    GapMeter scrolling;
    QScrollBar* bar = view->verticalScrollBar();
    for (int step = 0; step <= 2 * 120; ++step) {  // down in 120 steps of a frame, and back
        const int at = step <= 120 ? step : 240 - step;
        const Handling handling = Measure([&] { bar->setValue(bar->maximum() * at / 120); });
        scrollWall.push_back(handling.wallMs);
        scrollCpu.push_back(handling.cpuMs);
        Wait(16);
    }
    const std::vector<double> scrollGaps = scrolling.gaps;

    GapMeter editing;
    const auto clickRow = [&](int row) {
        view->EnsureRowVisible(row);
        Wait(16);
        if (auto* shown = view->RowWidget(row)) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), shown->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), shown->mapToGlobal(QPointF(5, 5)),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(shown, &press);
            QApplication::sendEvent(shown, &release);
        }
    };
    const char* edits[] = {"macro_btn_up", "macro_btn_down", "macro_btn_uptop", "macro_btn_downbottom",
                           "macro_inset_moveupkey_btn", "macro_btn_delete"};
    for (int round = 0; round < 5; ++round) {
        for (const char* edit : edits) {
            clickRow(1000 + round * 100);
            const Handling handling = Measure([&] { w.Click(edit); });
            editWall.push_back(handling.wallMs);
            editCpu.push_back(handling.cpuMs);
            Wait(50);
        }
        // A typed delay, kept when its box loses the focus.
        clickRow(10 + round);
        if (auto* row = view->RowWidget(10 + round)) {
            QLineEdit* delay = row->DelayEdit();
            delay->setFocus();
            delay->selectAll();
            delay->insert(QString::number(100 + round));
            w.Get<QLineEdit>("macro_edit_macroname")->setFocus();
        }
        Wait(50);
    }
    const std::vector<double> editGaps = editing.gaps;
    std::printf("a macro of %zu actions:\n", kLongMacro);
    std::printf("  scrolling: longest event-loop gap %.2f ms, 99th percentile %.2f ms\n", Percentile(scrollGaps, 100),
                Percentile(scrollGaps, 99));
    std::printf("    one step handled in: median %.2f ms, longest %.2f ms (thread CPU: median %.2f ms, longest %.2f ms)\n",
                Percentile(scrollWall, 50), Percentile(scrollWall, 100), Percentile(scrollCpu, 50),
                Percentile(scrollCpu, 100));
    std::printf("  editing (each edit saves the macro): longest gap %.2f ms, 99th percentile %.2f ms\n",
                Percentile(editGaps, 100), Percentile(editGaps, 99));
    std::printf("    one edit handled in: median %.2f ms, longest %.2f ms (thread CPU: median %.2f ms, longest %.2f ms)\n",
                Percentile(editWall, 50), Percentile(editWall, 100), Percentile(editCpu, 50), Percentile(editCpu, 100));
    return Percentile(scrollGaps, 100) < kGoalMs && Percentile(editGaps, 100) < kGoalMs ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    morvek::test::XvfbServer server;
    if (!server.Running()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 2;
    }
    morvek::test::TempFolder data;
    qputenv("DISPLAY", QByteArray::fromStdString(server.Display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("MORVEK_DATA_DIR", QByteArray::fromStdString(data.Path().string()));
    QApplication application(argc, argv);
    Window window;
    if (!OpenMacroTab(window)) {
        std::fprintf(stderr, "the macro tab did not open\n");
        return 2;
    }
    const int recording = MeasureRecording(window, server.Display(), seconds);
    const int longMacro = MeasureLongMacro(window, data.Path() / "keyboard");
    return recording != 0 || longMacro != 0 ? 1 : 0;
}
