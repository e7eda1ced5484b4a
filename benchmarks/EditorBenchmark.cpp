// How long the window's editor takes to show the largest text it accepts, in
// the shapes that cost most, and how busy the idle program is afterwards.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise:
//   build/benchmarks/tonvera_editor_benchmarks

#include "ApplicationSetup.h"
#include "EditorText.h"
#include "PracticeTextFile.h"
#include "Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace tonvera;

enum Shape { kOneRunWithoutBlanks, kOneLineOfGroups, kLinesOf100 };

QByteArray FullEditor(Shape shape)
{
    QByteArray text;
    text.reserve(kEditorCapacity);
    while (text.size() < kEditorCapacity) {
        const qsizetype i = text.size();
        if (shape == kLinesOf100 && i % 100 == 98)
            text += "\r\n";
        else if (shape == kOneLineOfGroups && i % 7 >= 5)
            text += ' ';
        else
            text += char('A' + i % 26);
    }
    text.truncate(kEditorCapacity);
    return text;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_LoadFullEditor(benchmark::State &state)
{
    const QByteArray text = FullEditor(Shape(state.range(0)));
    TForm1 form;
    form.show();
    form.Memo1->setFocus();
    for (auto _ : state) {
        SetEditorBytes(*form.Memo1, "");
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        SetEditorBytes(*form.Memo1, text);
        form.Memo1->repaint(); // laid out and drawn, as the user sees it
        QApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    // What the idle program spends while the full editor shows its cursor.
    const double cpuBefore = CpuSeconds();
    QTest::qWait(2000);
    state.counters["idle_cpu_percent"] = (CpuSeconds() - cpuBefore) / 2.0 * 100.0;
    state.counters["characters"] = double(text.size());
}
BENCHMARK(BM_LoadFullEditor)
    ->ArgName("shape")
    ->Arg(kOneRunWithoutBlanks)
    ->Arg(kOneLineOfGroups)
    ->Arg(kLinesOf100)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetUpApplication(application); // as the program does: no settings written
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
