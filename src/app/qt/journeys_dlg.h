#pragma once
// The window of journeys between two stations, with up to eight changes: one line per
// journey with its legs below it, sortable by departure, arrival, total time, changes and
// lowest fare. It is opened from the query dialog's journeys button (or the result list's
// context menu) and leaves the query dialog as it is.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "app/journey_rows.h"

class QLabel;
class QTreeWidget;

namespace tavra {

class CJourneysDlg : public QDialog {
  Q_OBJECT
 public:
  // Searches at once; the window shows the journeys or why there are none.
  CJourneysDlg(const TimetableData& data, std::u16string from, std::u16string to,
               QWidget* parent = nullptr);

  // Called with a leg's boarding and alighting StopTable rows on a double click on it.
  std::function<void(int boardCall, int alightCall)> onShowStops;

  QTreeWidget* tree() const { return m_tree; }
  QLabel* summary() const { return m_summary; }
  const std::vector<Journey>& journeys() const { return m_answer.journeys; }

  // Columns of the list.
  enum Column {
    kTrain,
    kFrom,
    kDepart,
    kChange,
    kTo,
    kArrive,
    kChanges,
    kWait,
    kTotal,
    kKm,
    kLowest,
    kHardSeat,
    kSecondClass,
    kFirstClass,
    kHardSleeper,
    kSoftSleeper,
    kColumnCount
  };

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();
  // As wide as the columns and tall enough for a page of lines, within the screen's room.
  void FitToScreen();

  JourneyAnswer m_answer;
  QLabel* m_summary = nullptr;
  QTreeWidget* m_tree = nullptr;
};

}  // namespace tavra
