#pragma once

#include <QUndoCommand>

#include <utility>
#include <vector>

#include "filelist/file_list_model.h"

namespace brindlewick::filelist {

// One change of the file list as an undo command. Each keeps only what its
// undo needs: entries that left the list are moved into it, never copied, and
// a new order is kept as row numbers.
class ListEdit : public QUndoCommand {
public:
    ListEdit(FileListModel& model, const QString& text) : QUndoCommand(text), model_(model) {}

protected:
    void insertRun(int row, std::vector<QString> paths) { model_.insertRun(row, std::move(paths)); }
    std::vector<QString> takeRun(int row, int count) { return model_.takeRun(row, count); }
    std::vector<QString> takeRows(const std::vector<int>& sortedRows) {
        return model_.takeRows(sortedRows);
    }
    void putRows(const std::vector<int>& sortedRows, std::vector<QString> paths) {
        model_.putRows(sortedRows, std::move(paths));
    }
    void swapRows(int rowA, int rowB) { model_.swapRows(rowA, rowB); }
    void permute(const std::vector<int>& order) { model_.permute(order); }
    void reverseAll() { model_.reverseAll(); }
    std::vector<QString> swapAll(std::vector<QString> paths) {
        return model_.swapAll(std::move(paths));
    }

private:
    FileListModel& model_;
};

// Entries inserted as a run at one row.
class InsertEdit final : public ListEdit {
public:
    InsertEdit(FileListModel& model, int row, std::vector<QString> paths, bool mayMerge);
    void redo() override;
    void undo() override;
    int id() const override;
    // Within one step, a run that continues this one joins it.
    bool mergeWith(const QUndoCommand* other) override;

private:
    int row_;
    int count_;
    // Only while the entries are out of the list.
    std::vector<QString> paths_;
    bool mayMerge_;
};

// Any set of rows removed; undo puts each back at its row.
class RemoveEdit final : public ListEdit {
public:
    RemoveEdit(FileListModel& model, std::vector<int> sortedRows);
    void redo() override;
    void undo() override;

private:
    std::vector<int> rows_;
    std::vector<QString> removed_;
};

// Exchanges of two rows; those of one gesture join the first.
class ExchangeEdit final : public ListEdit {
public:
    ExchangeEdit(FileListModel& model, int rowA, int rowB, int gesture);
    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    std::vector<std::pair<int, int>> exchanges_;
    int gesture_;
};

// A new order of every row.
class ReorderEdit final : public ListEdit {
public:
    ReorderEdit(FileListModel& model, std::vector<int> order);
    void redo() override;
    void undo() override;

private:
    std::vector<int> order_;
};

// Its own inverse, so it keeps nothing.
class ReverseEdit final : public ListEdit {
public:
    explicit ReverseEdit(FileListModel& model);
    void redo() override;
    void undo() override;
};

class ClearEdit final : public ListEdit {
public:
    explicit ClearEdit(FileListModel& model);
    void redo() override;
    void undo() override;

private:
    std::vector<QString> removed_;
};

}  // namespace brindlewick::filelist
