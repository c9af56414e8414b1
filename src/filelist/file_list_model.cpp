#include "filelist/file_list_model.h"

#include <algorithm>
#include <utility>

#include "platform/native_path.h"

namespace brindlewick::filelist {

FileListModel::FileListModel(QObject* parent) : QAbstractListModel(parent) {}

bool FileListModel::IsInList(const QString& path) const {
    return std::find(paths_.begin(), paths_.end(), path) != paths_.end();
}

void FileListModel::append(const QString& path) {
    insertAt(count(), path);
}

void FileListModel::append(const QStringList& paths) {
    if (paths.isEmpty()) {
        return;
    }
    beginInsertRows({}, count(), count() + static_cast<int>(paths.size()) - 1);
    paths_.insert(paths_.end(), paths.begin(), paths.end());
    endInsertRows();
}

void FileListModel::insertAt(int row, const QString& path) {
    Q_ASSERT(row >= 0 && row <= count());
    beginInsertRows({}, row, row);
    paths_.insert(paths_.begin() + row, path);
    endInsertRows();
}

void FileListModel::removeAt(int row) {
    Q_ASSERT(row >= 0 && row < count());
    beginRemoveRows({}, row, row);
    paths_.erase(paths_.begin() + row);
    endRemoveRows();
}

void FileListModel::exchange(int rowA, int rowB) {
    std::swap(paths_.at(static_cast<std::size_t>(rowA)), paths_.at(static_cast<std::size_t>(rowB)));
    emit dataChanged(index(rowA), index(rowA), {Qt::DisplayRole});
    emit dataChanged(index(rowB), index(rowB), {Qt::DisplayRole});
}

void FileListModel::clear() {
    beginResetModel();
    paths_.clear();
    endResetModel();
}

void FileListModel::setColumnTitle(const QString& title) {
    columnTitle_ = title;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) {
        return {};
    }
    // Shown readable; the entry itself keeps the name's exact bytes.
    return platform::ReadableText(pathAt(index.row()));
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return columnTitle_;
}

}  // namespace brindlewick::filelist
