/*
 * Each undo command's redo and undo call the matching FileListModel operation through ListEdit.
 * InsertEdit, RemoveEdit and ClearEdit move entries out of the model into the command on the way
 * out, and back on the way in. InsertEdit and ExchangeEdit offer an id, so QUndoStack can merge a
 * newly pushed command of the same kind into the one before it. ReorderEdit undoes with the
 * inverse permutation, and ReverseEdit is its own inverse.
 */
#include "filelist/list_edits.h"

using namespace Qt::StringLiterals;

namespace brindlewick::filelist {

namespace {

// Identify the edits that may merge to QUndoStack, which only offers a merge
// between commands of the same id.
constexpr int kInsertId = 1;
constexpr int kExchangeId = 2;

// Expects a permutation of 0..n-1: order {2, 0, 1} gives inverse {1, 2, 0}, since inverse[2] = 0,
// inverse[0] = 1 and inverse[1] = 2.
std::vector<int> Inverse(const std::vector<int>& order) {
    std::vector<int> inverse(order.size());
    for (std::size_t row = 0; row < order.size(); ++row) {
        inverse[std::size_t(order[row])] = int(row);
    }
    return inverse;
}

}  // namespace

InsertEdit::InsertEdit(FileListModel& model, int row, std::vector<QString> paths, bool mayMerge)
    : ListEdit(model, u"Add"_s),
      row_(row),
      count_(int(paths.size())),
      paths_(std::move(paths)),
      mayMerge_(mayMerge) {}

void InsertEdit::redo() {
    // The moved-from vector is reset so the command surely holds no entries while they are in the
    // list.
    insertRun(row_, std::move(paths_));
    paths_ = {};
}

void InsertEdit::undo() {
    // count_ covers every run merged into this one, so one undo takes them all back out.
    paths_ = takeRun(row_, count_);
}

int InsertEdit::id() const {
    return kInsertId;
}

bool InsertEdit::mergeWith(const QUndoCommand* other) {
    // The static_cast holds because QUndoStack only merges commands with equal ids, and kInsertId
    // belongs to InsertEdit alone.
    const auto* next = static_cast<const InsertEdit*>(other);
    // Both are done, so neither holds entries: the rows say it all.
    if (!mayMerge_ || !next->mayMerge_ || next->row_ != row_ + count_) {
        return false;
    }
    count_ += next->count_;
    return true;
}

RemoveEdit::RemoveEdit(FileListModel& model, std::vector<int> sortedRows)
    : ListEdit(model, u"Remove"_s), rows_(std::move(sortedRows)) {}

void RemoveEdit::redo() {
    removed_ = takeRows(rows_);
}

void RemoveEdit::undo() {
    putRows(rows_, std::move(removed_));
    removed_ = {};
}

ExchangeEdit::ExchangeEdit(FileListModel& model, int rowA, int rowB, int gesture)
    : ListEdit(model, u"Move"_s), exchanges_{{rowA, rowB}}, gesture_(gesture) {}

void ExchangeEdit::redo() {
    for (const auto& [rowA, rowB] : exchanges_) {
        swapRows(rowA, rowB);
    }
}

void ExchangeEdit::undo() {
    // Undone last to first, because each later exchange acted on rows the earlier ones had already
    // moved.
    for (auto exchange = exchanges_.rbegin(); exchange != exchanges_.rend(); ++exchange) {
        swapRows(exchange->first, exchange->second);
    }
}

int ExchangeEdit::id() const {
    return kExchangeId;
}

bool ExchangeEdit::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const ExchangeEdit*>(other);
    // Gesture 0 means no gesture: such an exchange never merges, nor takes others in.
    if (gesture_ == 0 || next->gesture_ != gesture_) {
        return false;
    }
    exchanges_.insert(exchanges_.end(), next->exchanges_.begin(), next->exchanges_.end());
    return true;
}

ReorderEdit::ReorderEdit(FileListModel& model, std::vector<int> order)
    : ListEdit(model, u"Sort"_s), order_(std::move(order)) {}

void ReorderEdit::redo() {
    permute(order_);
}

void ReorderEdit::undo() {
    permute(Inverse(order_));
}

ReverseEdit::ReverseEdit(FileListModel& model) : ListEdit(model, u"Reverse"_s) {}

void ReverseEdit::redo() {
    reverseAll();
}

void ReverseEdit::undo() {
    reverseAll();
}

ClearEdit::ClearEdit(FileListModel& model) : ListEdit(model, u"Clear"_s) {}

void ClearEdit::redo() {
    // The model takes an empty list and hands back its old entries, which undo swaps back in.
    removed_ = swapAll({});
}

void ClearEdit::undo() {
    swapAll(std::move(removed_));
    removed_ = {};
}

}  // namespace brindlewick::filelist
