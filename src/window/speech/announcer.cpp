/*
 * Gathers messages in a list and, through one posted call, puts them as a single text into the
 * child label.
 */
#include "window/speech/announcer.h"

#include <QLabel>
#include <QMetaObject>

namespace kadrimo {

Announcer::Announcer(QWidget* window) : QWidget(window), text_(new QLabel(this)) {
  setObjectName("Announcer");
  setGeometry(0, 0, 0, 0);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  text_->setObjectName("AnnouncerText");
  text_->setTextFormat(Qt::PlainText);
  text_->setGeometry(0, 0, 0, 0);
  text_->setFocusPolicy(Qt::NoFocus);
  hide();
}

void Announcer::Queue(const QString& message) {
  if (!window()->isVisible()) return;
  queued_ << message;
  // Only the first message posts the call; SayQueued empties the list, so the next message after
  // it posts anew.
  if (queued_.size() == 1) {
    QMetaObject::invokeMethod(
        this, [this] { SayQueued(); }, Qt::QueuedConnection);
  }
}

void Announcer::SayQueued() {
  text_->setText(queued_.join(QChar(u'\uFF1B')));  // a full-width semicolon between
  queued_.clear();
  // show() alone would do nothing while the widget is still shown from the last message.
  hide();
  show();
}

}  // namespace kadrimo
