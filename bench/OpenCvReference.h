#pragma once

// OpenCV's flood fill as the reference the canvas's fill is measured against: 4-connected, writing only
// a mask that already blocks the line pixels. Only the benchmarks use it, and only when OpenCV is
// installed (tools/install-deps.sh --bench-tools).

#ifdef GC_WITH_OPENCV

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <cstdint>

namespace gc::bench {

// Fills from the cell (x, y) on a columns x rows grid whose blocked cells isBlocked(x, y) names. The
// mask is restored between runs outside the timing, as OpenCV leaves its fill marks in it.
template <typename IsBlocked>
void openCvFloodFill(benchmark::State& state, int columns, int rows, int x, int y, IsBlocked isBlocked) {
    cv::Mat blocked(rows + 2, columns + 2, CV_8UC1, cv::Scalar(1));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            blocked.at<uint8_t>(j + 1, i + 1) = isBlocked(i, j) ? 1 : 0;
        }
    }
    const cv::Mat image(rows, columns, CV_8UC1, cv::Scalar(0));
    cv::Mat mask = blocked.clone();
    const int flags = 4 | cv::FLOODFILL_MASK_ONLY | (255 << 8);
    int filled = 0;
    for (auto _ : state) {
        cv::Mat target = image;
        filled = cv::floodFill(target, mask, cv::Point(x, y), cv::Scalar(0), nullptr, cv::Scalar(0),
                               cv::Scalar(0), flags);
        benchmark::DoNotOptimize(filled);
        state.PauseTiming();
        blocked.copyTo(mask);
        state.ResumeTiming();
    }
    state.counters["cells"] = filled;
}

} // namespace gc::bench

#endif
