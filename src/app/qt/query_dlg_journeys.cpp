// The journeys of the query dialog: a button beside the station boxes of the station-to-
// station mode (and an entry in the result list's context menu) opens the window of
// journeys between the two stations typed, whatever the last query listed or asked.
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "app/qt/journeys_dlg.h"
#include "app/qt/query_dlg.h"
#include "app/qt/timetable_app.h"
#include "platform/qt/qt_text.h"
#include "resources/dialog_templates.h"
#include "results/qt/sort_list_ctrl.h"

namespace tavra {
namespace {

// Mirrors the query button's enabled state: journeys are offered once the data are there.
class EnabledWatch : public QObject {
 public:
  EnabledWatch(QObject* parent, std::function<void()> changed)
      : QObject(parent), changed_(std::move(changed)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange) changed_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> changed_;
};

}  // namespace

void CQueryDlg::CreateJourneysControl() {
  m_journeys = new QPushButton(QStringLiteral("换乘方案…"), this);
  m_journeys->setObjectName(QStringLiteral("journeys"));
  m_journeys->setToolTip(QStringLiteral("两站之间的换乘方案，最多换乘八次"));
  connect(m_journeys, &QPushButton::clicked, this, [this] { OpenJourneys(); });
  for (QComboBox* box : {m_controls.from, m_controls.to})
    connect(box->lineEdit(), &QLineEdit::textChanged, this, [this] { UpdateJourneysControl(); });
  Control(res::kIdcQuery)->installEventFilter(new EnabledWatch(this, [this] {
    UpdateJourneysControl();
  }));
  UpdateJourneysControl();
}

void CQueryDlg::UpdateJourneysControl() {
  if (!m_journeys) return;
  // Beside the arrival box, as tall as it, as wide as its text.
  const QRect to = m_controls.to->geometry();
  const int gap = DluToPixelsX(2, m_units);
  m_journeys->setGeometry(to.right() + 1 + gap, to.top(), m_journeys->sizeHint().width(),
                          to.height());
  m_journeys->setVisible(m_controls.to->isVisibleTo(this) && m_controls.from->isVisibleTo(this));
  m_journeys->setEnabled(JourneysOffered());
}

bool CQueryDlg::JourneysOffered() const {
  return Control(res::kIdcQuery)->isEnabled() && m_pApp->Data().Status() == kLoadComplete &&
         m_controls.from->isVisibleTo(this) && !m_controls.FromText().empty() &&
         !m_controls.ToText().empty();
}

void CQueryDlg::OnListContextMenu(const QPoint& at) {
  QMenu menu(this);
  QAction* journeys = menu.addAction(QStringLiteral("换乘方案…"));
  journeys->setEnabled(JourneysOffered());
  if (menu.exec(m_list->viewport()->mapToGlobal(at)) == journeys) OpenJourneys();
}

CJourneysDlg* CQueryDlg::OpenJourneys() {
  if (!JourneysOffered()) return nullptr;
  auto* dlg = new CJourneysDlg(m_pApp->Data(), m_controls.FromText(), m_controls.ToText(), this);
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  // A leg's stop list, in the same view a click on a result line opens.
  dlg->onShowStops = [this](int boardCall, int alightCall) {
    m_core.OnJourneyLegClick(boardCall, alightCall);
  };
  dlg->show();
  return dlg;
}

}  // namespace tavra
