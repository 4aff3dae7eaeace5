// A small HTTP/1.1 server on 127.0.0.1 for the update tests: each path answers with a status and
// a body, or hangs, or sends part of its body and closes the connection.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QString>

namespace kesp::testing {

class LocalHttpServer : public QObject {
public:
    enum class Mode {
        Normal,    // the whole answer
        Hang,      // reads the request and never answers
        Truncate,  // announces the whole body, sends half of it and closes
    };
    struct Route {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain";
        Mode mode = Mode::Normal;
    };

    LocalHttpServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Read(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    // The update folder's address on this server.
    QString FolderUrl() const { return QStringLiteral("http://127.0.0.1:%1/updates/").arg(server_.serverPort()); }

    void Serve(const QString& name, Route route) { routes_["/updates/" + name] = std::move(route); }
    // How many requests asked for the file.
    int Requests(const QString& name) const { return requests_.value("/updates/" + name); }
    int AllRequests() const {
        int n = 0;
        for (int v : requests_) n += v;
        return n;
    }

private:
    void Read(QTcpSocket* s) {
        QByteArray& buffer = buffers_[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffers_.remove(s);
        const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
        ++requests_[path];
        Route route;
        if (routes_.contains(path)) {
            route = routes_.value(path);
        } else {
            route.status = 404;
            route.body = "<html><body>Not Found</body></html>";
            route.contentType = "text/html";
        }
        if (route.mode == Mode::Hang) return;
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(route.status) + (route.status == 200 ? " OK" : " Error") +
                            "\r\nContent-Type: " + route.contentType +
                            "\r\nContent-Length: " + QByteArray::number(route.body.size()) +
                            "\r\nConnection: close\r\n\r\n";
        answer += route.mode == Mode::Truncate ? route.body.left(route.body.size() / 2) : route.body;
        s->write(answer);
        s->disconnectFromHost();
    }

    QTcpServer server_;
    QMap<QString, Route> routes_;
    QMap<QString, int> requests_;
    QMap<QTcpSocket*, QByteArray> buffers_;
};

}  // namespace kesp::testing
