#pragma once
// The link between a data set and what shows or follows it: data-aware controls and grids
// (through DataLink) and detail queries (master-detail).
#include "platform/db/dataset.h"

#include <functional>
#include <vector>

namespace orbek::db {

class DataSource;

// A follower of a data source. Override what you need; every notification has a no-op default.
// While the data set's controls are disabled nothing arrives; EnableControls then sends one
// dataSetChanged().
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    orbek::db::DataSource* DataSource() const { return source_; }
    void setDataSource(orbek::db::DataSource* s);
    // The data set behind the source, or nullptr.
    orbek::db::DataSet* dataSet() const;
    bool active() const;  // a data set is there and open

    virtual void activeChanged() {}                 // opened or closed
    virtual void dataSetChanged() {}                // rows or their number changed: re-read all
    virtual void dataSetScrolled(int /*distance*/) {}  // the current row changed
    virtual void recordChanged(Field* /*field*/) {} // a value of the current row (nullptr: all)
    virtual void editingChanged() {}                // state went into or out of edit/insert
    virtual void updateData() {}                    // write the control's pending text into its field
    virtual void layoutChanged() {}                 // fields added or removed

private:
    orbek::db::DataSource* source_ = nullptr;
};

class DataSource {
public:
    DataSource() = default;
    explicit DataSource(orbek::db::DataSet* ds) { setDataSet(ds); }
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    orbek::db::DataSet* DataSet() const { return dataSet_; }
    void setDataSet(orbek::db::DataSet* ds);
    // A disabled source sends nothing to its links.
    bool Enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Controls may put the data set into edit when the user types (Edit()).
    bool AutoEdit() const { return autoEdit_; }
    void setAutoEdit(bool a) { autoEdit_ = a; }
    DataSetState State() const;
    // Puts the data set into edit when AutoEdit is on and it is browsing.
    void Edit();

    std::function<void(orbek::db::DataSource&)> OnStateChange;
    std::function<void(orbek::db::DataSource&, Field*)> OnDataChange;  // scroll, change, reopen
    std::function<void(orbek::db::DataSource&)> OnUpdateData;

    // --- used by data sets and links ---
    // FieldShown: how a field shows changed (its value did not): its controls show it again, no
    // OnDataChange.
    enum class Event { ActiveChanged, DataSetChanged, Scrolled, RecordChanged, StateChanged, UpdateData, LayoutChanged,
                       FieldShown };
    void notify(Event e, Field* field = nullptr, int distance = 0);
    void addLink(DataLink* l);
    void removeLink(DataLink* l);

private:
    orbek::db::DataSet* dataSet_ = nullptr;
    std::vector<DataLink*> links_;
    bool enabled_ = true, autoEdit_ = true;
    DataSetState lastState_ = DataSetState::Inactive;
};

} // namespace orbek::db
