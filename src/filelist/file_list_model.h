#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUndoStack>

#include <vector>

namespace brindlewick::filelist {

class ListEdit;

// The ordered list of input files: one full path per row, nothing else. Rows are
// 0-based here; the list order is the processing order of a join run and the
// same path may appear more than once.
//
// Every change goes onto the list's undo stack (`history()`) as one step. While
// a `Step` lives, all changes made meanwhile form one step, however they are
// batched: a scan, a drop or a mouse drag undoes as a whole.
class FileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FileListModel(QObject* parent = nullptr);

    int count() const { return static_cast<int>(paths_.size()); }
    const QString& pathAt(int row) const { return paths_.at(static_cast<std::size_t>(row)); }
    // Every entry, in list order.
    QStringList paths() const { return QStringList(paths_.begin(), paths_.end()); }
    // Exact, case-sensitive comparison with every entry.
    bool IsInList(const QString& path) const;

    void append(const QString& path);
    // Appends many paths as one insertion, so views lay out once.
    void append(const QStringList& paths);
    void insertAt(int row, const QString& path);
    void removeAt(int row);
    // Removes the given rows (in any order; repeats count once).
    void removeEntries(std::vector<int> rows);
    // Swaps the paths of two rows; no row is inserted or removed. Exchanges
    // with the same non-zero gesture in a row are one undo step, as the many
    // exchanges of one drag with the mouse.
    void exchange(int rowA, int rowB, int gesture = 0);
    // The list in a new order: new row i holds the entry of old row order[i].
    // `order` must name every row once.
    void reorder(std::vector<int> order);
    // The last entry first.
    void reverse();
    void clear();

    // Undo and redo of the changes above; the window routes its commands here.
    QUndoStack& history() { return history_; }
    // True while a Step lives: its changes are not all made yet.
    bool stepInProgress() const { return stepDepth_ > 0; }

    // Makes every change while it lives one undo step. Nested steps join the
    // outermost one; a step that changes nothing leaves nothing to undo.
    class Step {
    public:
        Step(FileListModel& model, const QString& text);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        QPointer<FileListModel> model_;
    };

    // The single column exists once the window creates it at start-up.
    void setColumnTitle(const QString& title);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    friend class ListEdit;

    void record(ListEdit* edit);

    // The changes themselves, as the edits do and undo them.
    void insertRun(int row, std::vector<QString> paths);
    std::vector<QString> takeRun(int row, int count);
    std::vector<QString> takeRows(const std::vector<int>& sortedRows);
    void putRows(const std::vector<int>& sortedRows, std::vector<QString> paths);
    void swapRows(int rowA, int rowB);
    void permute(const std::vector<int>& order);
    void reverseAll();
    std::vector<QString> swapAll(std::vector<QString> paths);

    std::vector<QString> paths_;
    QString columnTitle_;
    QUndoStack history_;
    int stepDepth_ = 0;
    bool stepOpen_ = false;
    QString stepText_;
};

}  // namespace brindlewick::filelist
