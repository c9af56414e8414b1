/*
 * Holds the input list as a vector of paths and serves it to views as one column. Each public
 * change (append, insert, remove, exchange, reorder, reverse, clear) wraps itself in a ListEdit
 * and hands it to record, which pushes it onto the undo stack; QUndoStack::push runs the edit's
 * redo at once. The edits then call the private primitives below, which change paths_ and emit the
 * matching model signals. Step keeps a nesting depth shared through the model, and record opens
 * the undo macro only when the first change arrives.
 */
#include "filelist/file_list_model.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "filelist/list_edits.h"
#include "platform/native_path.h"

namespace brindlewick::filelist {

namespace {

// Up to this many separate runs of rows are inserted or removed run by run, so
// views keep their selection and scroll position; more, and the list is
// rebuilt in one pass with a single reset, which costs the same however
// scattered the rows are.
constexpr std::size_t kMostRunsOneByOne = 16;

// The runs of consecutive rows in an ascending list of rows, as first row and
// length.
std::vector<std::pair<int, int>> RunsOf(const std::vector<int>& sortedRows) {
    // Example: rows {2,3,4,7,8} give the runs (2,3) and (7,2).
    std::vector<std::pair<int, int>> runs;
    for (const int row : sortedRows) {
        // A row that equals the current run's end extends that run; any gap starts a new run.
        if (!runs.empty() && runs.back().first + runs.back().second == row) {
            ++runs.back().second;
        } else {
            runs.emplace_back(row, 1);
        }
    }
    return runs;
}

}  // namespace

FileListModel::FileListModel(QObject* parent) : QAbstractListModel(parent) {}

bool FileListModel::IsInList(const QString& path) const {
    return std::find(paths_.begin(), paths_.end(), path) != paths_.end();
}

// A single path is an insertion at the end, so it is undone like any other insertion.
void FileListModel::append(const QString& path) {
    insertAt(count(), path);
}

void FileListModel::append(const QStringList& paths) {
    if (paths.isEmpty()) {
        return;
    }
    // The edit is told whether a Step is open at this moment.
    record(new InsertEdit(*this, count(), std::vector<QString>(paths.begin(), paths.end()),
                          stepDepth_ > 0));
}

void FileListModel::insertAt(int row, const QString& path) {
    Q_ASSERT(row >= 0 && row <= count());
    record(new InsertEdit(*this, row, {path}, stepDepth_ > 0));
}

void FileListModel::removeAt(int row) {
    Q_ASSERT(row >= 0 && row < count());
    record(new RemoveEdit(*this, {row}));
}

void FileListModel::removeEntries(std::vector<int> rows) {
    // Sorting and dropping repeats gives takeRows the ascending, distinct rows it needs. For
    // example, {5,2,5} becomes {2,5}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // If nothing is left to remove, nothing is recorded, so no empty step is opened.
    if (rows.empty()) {
        return;
    }
    Q_ASSERT(rows.front() >= 0 && rows.back() < count());
    record(new RemoveEdit(*this, std::move(rows)));
}

void FileListModel::exchange(int rowA, int rowB, int gesture) {
    Q_ASSERT(rowA >= 0 && rowA < count() && rowB >= 0 && rowB < count());
    record(new ExchangeEdit(*this, rowA, rowB, gesture));
}

void FileListModel::reorder(std::vector<int> order) {
    Q_ASSERT(order.size() == paths_.size());
    // An order that leaves every row in place, such as {0,1,2}, records no edit.
    bool same = true;
    for (std::size_t row = 0; same && row < order.size(); ++row) {
        same = order[row] == int(row);
    }
    if (!same) {
        record(new ReorderEdit(*this, std::move(order)));
    }
}

void FileListModel::reverse() {
    if (count() > 1) {
        record(new ReverseEdit(*this));
    }
}

void FileListModel::clear() {
    if (count() > 0) {
        record(new ClearEdit(*this));
    }
}

FileListModel::Step::Step(FileListModel& model, const QString& text) : model_(&model) {
    // Only the outermost Step's text names the undo step; nested ones only raise the depth.
    if (model.stepDepth_++ == 0) {
        model.stepText_ = text;
    }
}

FileListModel::Step::~Step() {
    // model_ is null once the model is gone. Inner Steps only lower the depth. A Step that
    // recorded nothing has no macro to close.
    if (!model_ || --model_->stepDepth_ > 0 || !model_->stepOpen_) {
        return;
    }
    model_->stepOpen_ = false;
    model_->history_.endMacro();
}

void FileListModel::record(ListEdit* edit) {
    // The step opens with its first change, so one that changes nothing
    // leaves no empty step to undo.
    if (stepDepth_ > 0 && !stepOpen_) {
        history_.beginMacro(stepText_);
        stepOpen_ = true;
    }
    // The stack takes ownership of the edit and runs it.
    history_.push(edit);
}

void FileListModel::insertRun(int row, std::vector<QString> paths) {
    if (paths.empty()) {
        return;
    }
    // The last row is inclusive: two paths at row 3 announce rows 3 to 4.
    beginInsertRows({}, row, row + int(paths.size()) - 1);
    paths_.insert(paths_.begin() + row, std::make_move_iterator(paths.begin()),
                  std::make_move_iterator(paths.end()));
    endInsertRows();
}

std::vector<QString> FileListModel::takeRun(int row, int count) {
    const auto first = paths_.begin() + row;
    beginRemoveRows({}, row, row + count - 1);
    std::vector<QString> taken(std::make_move_iterator(first),
                               std::make_move_iterator(first + count));
    paths_.erase(first, first + count);
    endRemoveRows();
    return taken;
}

std::vector<QString> FileListModel::takeRows(const std::vector<int>& sortedRows) {
    const std::vector<std::pair<int, int>> runs = RunsOf(sortedRows);
    std::vector<QString> taken;
    taken.reserve(sortedRows.size());
    if (runs.size() <= kMostRunsOneByOne) {
        // From the last run back, so the rows of those before stay put.
        std::vector<std::vector<QString>> pieces;
        // The pieces come out last run first and are then read back in reverse, so taken is in
        // ascending row order. For rows {1,2,5}, the runs (5,1) and then (1,2) give p1, p2, p5.
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            pieces.push_back(takeRun(run->first, run->second));
        }
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
            std::move(piece->begin(), piece->end(), std::back_inserter(taken));
        }
        return taken;
    }
    // A single walk of the list moves each row into taken or kept, using next as a cursor into the
    // ascending rows.
    beginResetModel();
    std::vector<QString> kept;
    kept.reserve(paths_.size() - sortedRows.size());
    auto next = sortedRows.begin();
    for (std::size_t row = 0; row < paths_.size(); ++row) {
        if (next != sortedRows.end() && std::size_t(*next) == row) {
            taken.push_back(std::move(paths_[row]));
            ++next;
        } else {
            kept.push_back(std::move(paths_[row]));
        }
    }
    paths_ = std::move(kept);
    endResetModel();
    return taken;
}

void FileListModel::putRows(const std::vector<int>& sortedRows, std::vector<QString> paths) {
    const std::vector<std::pair<int, int>> runs = RunsOf(sortedRows);
    // sortedRows are the rows the paths will hold afterwards. Putting x, y, z at {1,2,5} into
    // [a,b,c] first gives a,x,y,b,c, and then z lands at 5.
    if (runs.size() <= kMostRunsOneByOne) {
        // In ascending order each run's row is already its final one.
        auto from = paths.begin();
        for (const auto& [row, length] : runs) {
            insertRun(row, std::vector<QString>(std::make_move_iterator(from),
                                                std::make_move_iterator(from + length)));
            from += length;
        }
        return;
    }
    beginResetModel();
    std::vector<QString> merged;
    merged.reserve(paths_.size() + paths.size());
    auto next = sortedRows.begin();
    auto put = paths.begin();
    auto kept = paths_.begin();
    // When the next wanted row equals merged's size, the next put path goes here. Otherwise the
    // next kept path is placed.
    while (next != sortedRows.end() || kept != paths_.end()) {
        if (next != sortedRows.end() && std::size_t(*next) == merged.size()) {
            merged.push_back(std::move(*put++));
            ++next;
        } else {
            merged.push_back(std::move(*kept++));
        }
    }
    paths_ = std::move(merged);
    endResetModel();
}

void FileListModel::swapRows(int rowA, int rowB) {
    // at() checks both rows. The two dataChanged signals are separate because the rows need not be
    // adjacent.
    std::swap(paths_.at(std::size_t(rowA)), paths_.at(std::size_t(rowB)));
    emit dataChanged(index(rowA), index(rowA), {Qt::DisplayRole});
    emit dataChanged(index(rowB), index(rowB), {Qt::DisplayRole});
}

void FileListModel::permute(const std::vector<int>& order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<QString> reordered;
    reordered.reserve(paths_.size());
    for (const int row : order) {
        // New row i takes the entry of old row order[i].
        reordered.push_back(std::move(paths_[std::size_t(row)]));
    }
    paths_ = std::move(reordered);
    // Selections and other kept indexes follow their entries.
    const QModelIndexList kept = persistentIndexList();
    if (!kept.isEmpty()) {
        // The inverse of order: the old row order[i] now sits at row i. For order {2,0,1}, old
        // rows 2, 0 and 1 move to rows 0, 1 and 2.
        std::vector<int> newRowOf(order.size());
        for (std::size_t row = 0; row < order.size(); ++row) {
            newRowOf[std::size_t(order[row])] = int(row);
        }
        QModelIndexList moved;
        moved.reserve(kept.size());
        for (const QModelIndex& old : kept) {
            moved.append(index(newRowOf[std::size_t(old.row())]));
        }
        changePersistentIndexList(kept, moved);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FileListModel::reverseAll() {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::reverse(paths_.begin(), paths_.end());
    const QModelIndexList kept = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(kept.size());
    for (const QModelIndex& old : kept) {
        // Row r moves to count-1-r; in five entries, row 1 becomes row 3.
        moved.append(index(count() - 1 - old.row()));
    }
    changePersistentIndexList(kept, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<QString> FileListModel::swapAll(std::vector<QString> paths) {
    // The previous contents are returned, so the caller can keep them and swap them back.
    beginResetModel();
    std::swap(paths_, paths);
    endResetModel();
    return paths;
}

void FileListModel::setColumnTitle(const QString& title) {
    columnTitle_ = title;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    // Invalid indexes and every role but display get an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) {
        return {};
    }
    // Shown readable; the entry itself keeps the name's exact bytes.
    return platform::ReadableText(pathAt(index.row()));
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // There is only one column header, section 0 across the top.
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return columnTitle_;
}

}  // namespace brindlewick::filelist
