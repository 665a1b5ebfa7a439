#include "window/speech/announcer.h"

#include <QLabel>
#include <QMetaObject>
#include <QStringList>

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

void Announcer::Queue(std::function<QString()> compose) {
  if (!window()->isVisible()) return;
  queued_.push_back(std::move(compose));
  if (queued_.size() == 1) {
    QMetaObject::invokeMethod(
        this, [this] { SayQueued(); }, Qt::QueuedConnection);
  }
}

void Announcer::SayQueued() {
  QStringList messages;
  for (const auto& compose : queued_) messages << compose();
  queued_.clear();
  text_->setText(messages.join(QChar(u'\uFF1B')));  // a full-width semicolon between
  hide();
  show();
}

}  // namespace kadrimo
