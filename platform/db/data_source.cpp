/*
 * Relays a data set's events to the links and handlers that follow it. Links register through
 * setDataSource, the data set calls notify, and both sides detach on destruction so neither keeps
 * a pointer to the other. Loops over the links run on a copy, because a callback may add or remove
 * links.
 */
#include "platform/db/data_source.h"

#include <algorithm>

namespace orbek::db {

DataLink::~DataLink() {
    if (source_) source_->removeLink(this);
}

void DataLink::setDataSource(orbek::db::DataSource* s) {
    if (s == source_) return;
    if (source_) source_->removeLink(this);
    source_ = s;
    if (source_) source_->addLink(this);
    // Called after the switch, so the link already sees its new source, or none.
    activeChanged();
}

orbek::db::DataSet* DataLink::dataSet() const { return source_ ? source_->DataSet() : nullptr; }

bool DataLink::active() const {
    auto* ds = dataSet();
    return ds && ds->Active() && source_->Enabled();
}

DataSource::~DataSource() {
    if (dataSet_) dataSet_->detachDataSource(this);
    // Each setDataSource(nullptr) below erases an entry from links_, hence the copy.
    auto links = links_;
    for (DataLink* l : links) l->setDataSource(nullptr);
}

void DataSource::setDataSet(orbek::db::DataSet* ds) {
    if (ds == dataSet_) return;
    if (dataSet_) dataSet_->detachDataSource(this);
    dataSet_ = ds;
    if (dataSet_) dataSet_->attachDataSource(this);
    // Takes the new data set's state as the baseline, so the next StateChanged is not compared
    // with the state of the previous one.
    lastState_ = State();
    auto links = links_;
    for (DataLink* l : links) {
        l->activeChanged();
        l->dataSetChanged();
    }
    if (OnStateChange) OnStateChange(*this);
}

void DataSource::setEnabled(bool e) {
    if (e == enabled_) return;
    // The links are told directly, because notify sends nothing once the source is disabled.
    enabled_ = e;
    auto links = links_;
    for (DataLink* l : links) {
        l->activeChanged();
        l->dataSetChanged();
    }
}

DataSetState DataSource::State() const {
    return dataSet_ && enabled_ ? dataSet_->State() : DataSetState::Inactive;
}

void DataSource::Edit() {
    if (autoEdit_ && dataSet_ && dataSet_->State() == DataSetState::Browse) dataSet_->Edit();
}

void DataSource::addLink(DataLink* l) {
    if (std::find(links_.begin(), links_.end(), l) == links_.end()) links_.push_back(l);
}

void DataSource::removeLink(DataLink* l) { links_.erase(std::remove(links_.begin(), links_.end(), l), links_.end()); }

void DataSource::notify(Event e, Field* field, int distance) {
    if (!enabled_) return;
    auto links = links_;
    switch (e) {
    case Event::ActiveChanged:
        for (DataLink* l : links) l->activeChanged();
        break;
    case Event::DataSetChanged:
        for (DataLink* l : links) l->dataSetChanged();
        if (OnDataChange) OnDataChange(*this, nullptr);
        break;
    case Event::Scrolled:
        for (DataLink* l : links) l->dataSetScrolled(distance);
        if (OnDataChange) OnDataChange(*this, nullptr);
        break;
    case Event::RecordChanged:
        for (DataLink* l : links) l->recordChanged(field);
        if (OnDataChange) OnDataChange(*this, field);
        break;
    case Event::StateChanged: {
        // Repeated states are dropped. Browse to Edit raises editingChanged and OnStateChange;
        // Edit to Insert raises OnStateChange alone, as both count as editing.
        DataSetState now = State();
        if (now == lastState_) break;
        auto editing = [](DataSetState s) { return s == DataSetState::Edit || s == DataSetState::Insert; };
        bool editingChanged = editing(now) != editing(lastState_);
        lastState_ = now;
        if (editingChanged)
            for (DataLink* l : links) l->editingChanged();
        if (OnStateChange) OnStateChange(*this);
        break;
    }
    case Event::UpdateData:
        // The handler runs before the links write their pending text, so it sees the fields
        // without that text.
        if (OnUpdateData) OnUpdateData(*this);
        for (DataLink* l : links) l->updateData();
        break;
    case Event::LayoutChanged:
        for (DataLink* l : links) l->layoutChanged();
        break;
    case Event::FieldShown:
        for (DataLink* l : links) l->recordChanged(field);
        break;
    }
}

} // namespace orbek::db
