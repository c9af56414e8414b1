#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <vector>

namespace brindlewick::filelist {

// The ordered list of input files: one full path per row, nothing else. Rows are
// 0-based here; the list order is the processing order of a join run and the
// same path may appear more than once.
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
    // Swaps the paths of two rows; no row is inserted or removed.
    void exchange(int rowA, int rowB);
    void clear();

    // The single column exists once the window creates it at start-up.
    void setColumnTitle(const QString& title);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<QString> paths_;
    QString columnTitle_;
};

}  // namespace brindlewick::filelist
