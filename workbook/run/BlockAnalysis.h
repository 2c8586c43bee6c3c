#pragma once
// Analysing cell texts a block at a time on several threads: each name's analysis stands alone, and a list of
// many thousand names would otherwise keep one core busy while the others wait. Qt-free.

#include "workbook/run/ReadStep.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace tallivor {

// Runs an analyser over blocks of cell texts with helper threads, each text into its result row. One block at a
// time: start() hands a block to the helpers and returns at once, so the caller can read the next block
// meanwhile; finish() joins in and returns when every row of the block is made.
class BlockAnalysis {
public:
    // `threads` counts the caller's thread too; 1 analyses everything in finish() on the caller's thread. With
    // more, the analyser is called from several threads at once.
    BlockAnalysis(const NameAnalyser& analyse, unsigned threads);
    ~BlockAnalysis();
    BlockAnalysis(const BlockAnalysis&) = delete;
    BlockAnalysis& operator=(const BlockAnalysis&) = delete;

    // Begins making results[i], the result row of sheet row rows[i] with the cell text texts[i] (moved into the
    // row); all three must stay in place until finish() returns.
    void start(std::span<const long long> rows, std::span<std::string> texts, std::span<ResultRow> results);

    // Analyses what the helpers have not taken yet and waits for them. A failure of the analyser on any thread
    // is thrown here.
    void finish();

private:
    void helperLoop(std::stop_token stop);
    void analyseShares();

    const NameAnalyser& m_analyse;
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::span<const long long> m_rows;
    std::span<std::string> m_texts;
    std::span<ResultRow> m_results;
    std::size_t m_nextShare = 0;     // first text no thread has taken yet; under m_mutex
    std::size_t m_block = 0;         // number of the block handed out last; under m_mutex
    unsigned m_helpersBusy = 0;      // helpers still working on the current block; under m_mutex
    std::exception_ptr m_failure;    // first failure of the current block; under m_mutex
    std::vector<std::jthread> m_helpers;
};

} // namespace tallivor
