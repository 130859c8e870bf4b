#include "edoc/prints/mescla_documento.h"

#include <zip.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace orbek {

namespace {

QString msgModeloDanificado() {
    return QStringLiteral("O arquivo do modelo de documento está danificado e não pôde ser lido. Verifique o cadastro de modelos!");
}

// A zip archive read from (and written back to) bytes in memory.
class ArquivoZip {
public:
    explicit ArquivoZip(const QByteArray& bytes) : bytes_(bytes) {
        zip_error_t erro;
        zip_error_init(&erro);
        fonte_ = zip_source_buffer_create(bytes_.constData(), static_cast<zip_uint64_t>(bytes_.size()), 0, &erro);
        // An archive opened takes one reference of the source, which it drops when it is closed or
        // discarded; the one kept here is for reading the written archive back. A refused archive
        // takes none, so the source is kept only once the archive is open.
        if (fonte_ && (zip_ = zip_open_from_source(fonte_, 0, &erro))) zip_source_keep(fonte_);
        zip_error_fini(&erro);
    }
    ~ArquivoZip() {
        if (zip_) zip_discard(zip_);
        if (fonte_) zip_source_free(fonte_);
    }
    ArquivoZip(const ArquivoZip&) = delete;
    ArquivoZip& operator=(const ArquivoZip&) = delete;

    bool valido() const { return zip_ != nullptr; }
    zip_int64_t indice(const char* nome) const { return zip_ ? zip_name_locate(zip_, nome, 0) : -1; }
    zip_int64_t quantidade() const { return zip_ ? zip_get_num_entries(zip_, 0) : 0; }
    QString nome(zip_int64_t i) const {
        const char* n = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
        return n ? QString::fromUtf8(n) : QString();
    }

    QByteArray le(zip_int64_t i) const {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > 64u * 1024 * 1024)
            throw ErroMesclaDocumento(msgModeloDanificado());
        zip_file_t* f = zip_fopen_index(zip_, static_cast<zip_uint64_t>(i), 0);
        if (!f) throw ErroMesclaDocumento(msgModeloDanificado());
        QByteArray dados(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        const zip_int64_t lidos = zip_fread(f, dados.data(), st.size);
        zip_fclose(f);
        if (lidos != static_cast<zip_int64_t>(st.size)) throw ErroMesclaDocumento(msgModeloDanificado());
        return dados;
    }

    void substitui(zip_int64_t i, const QByteArray& dados) {
        void* copia = std::malloc(static_cast<size_t>(dados.size()) + 1);
        if (!copia) throw ErroMesclaDocumento(msgModeloDanificado());
        std::memcpy(copia, dados.constData(), static_cast<size_t>(dados.size()));
        zip_source_t* s = zip_source_buffer(zip_, copia, static_cast<zip_uint64_t>(dados.size()), 1);
        if (!s) {
            std::free(copia);
            throw ErroMesclaDocumento(msgModeloDanificado());
        }
        if (zip_file_replace(zip_, static_cast<zip_uint64_t>(i), s, 0) != 0) {
            zip_source_free(s);
            throw ErroMesclaDocumento(msgModeloDanificado());
        }
    }

    // Writes the archive with its changes and answers its bytes.
    QByteArray grava() {
        if (zip_close(zip_) != 0) throw ErroMesclaDocumento(msgModeloDanificado());
        zip_ = nullptr;
        if (zip_source_open(fonte_) != 0) throw ErroMesclaDocumento(msgModeloDanificado());
        QByteArray saida;
        char bloco[65536];
        zip_int64_t n;
        while ((n = zip_source_read(fonte_, bloco, sizeof bloco)) > 0)
            saida.append(bloco, static_cast<qsizetype>(n));
        zip_source_close(fonte_);
        if (n < 0) throw ErroMesclaDocumento(msgModeloDanificado());
        return saida;
    }

private:
    QByteArray bytes_;
    zip_source_t* fonte_ = nullptr;
    zip_t* zip_ = nullptr;
};

bool parteDeTextoDocumento(FormatoDocumento formato, const QString& nome) {
    if (formato == FormatoDocumento::Odt)
        return nome == QLatin1String("content.xml") || nome == QLatin1String("styles.xml");
    return nome.startsWith(QLatin1String("word/")) && nome.endsWith(QLatin1String(".xml")) &&
           nome.count(QLatin1Char('/')) == 1;
}

FormatoDocumento formatoZip(const ArquivoZip& z) {
    if (!z.valido())
        throw ErroMesclaDocumento(QStringLiteral(
            "O modelo de documento não é um arquivo DOCX ou ODT. Verifique o cadastro de modelos!"));
    const zip_int64_t m = z.indice("mimetype");
    if (m >= 0 && z.le(m).trimmed() == "application/vnd.oasis.opendocument.text") return FormatoDocumento::Odt;
    if (z.indice("word/document.xml") >= 0) return FormatoDocumento::Docx;
    throw ErroMesclaDocumento(
        QStringLiteral("O modelo de documento não é um arquivo DOCX ou ODT. Verifique o cadastro de modelos!"));
}

// One character of the visible text and where it is written in the XML.
struct CaractereXml {
    char32_t c;
    qsizetype inicio, fim;  // raw byte range in the XML
};

// Whether v is a character XML text may hold (a Unicode scalar value: no surrogate, nothing past
// U+10FFFF).
bool caractereValido(unsigned v) { return v > 0 && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF); }

// The character of the UTF-8 sequence at xml[i] and its length in bytes. A byte that begins no
// well-formed sequence (a stray continuation, a cut or overlong sequence, a surrogate) is one
// U+FFFD of its own, so the bytes after it are read as they are.
char32_t caractereUtf8(const QByteArray& xml, qsizetype i, qsizetype& len) {
    const auto byte = [&](qsizetype k) { return k < xml.size() ? static_cast<unsigned char>(xml[k]) : 0u; };
    const unsigned b0 = byte(i);
    len = 1;
    if (b0 < 0x80) return b0;
    unsigned minimo = 0, maximo = 0xBF;  // the range of the second byte
    qsizetype n = 0;
    char32_t c = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) { n = 2; c = b0 & 0x1F; minimo = 0x80; }
    else if (b0 == 0xE0) { n = 3; c = b0 & 0x0F; minimo = 0xA0; }
    else if (b0 == 0xED) { n = 3; c = b0 & 0x0F; minimo = 0x80; maximo = 0x9F; }
    else if (b0 >= 0xE1 && b0 <= 0xEF) { n = 3; c = b0 & 0x0F; minimo = 0x80; }
    else if (b0 == 0xF0) { n = 4; c = b0 & 0x07; minimo = 0x90; }
    else if (b0 >= 0xF1 && b0 <= 0xF3) { n = 4; c = b0 & 0x07; minimo = 0x80; }
    else if (b0 == 0xF4) { n = 4; c = b0 & 0x07; minimo = 0x80; maximo = 0x8F; }
    else return U'\uFFFD';
    for (qsizetype k = 1; k < n; ++k) {
        const unsigned b = byte(i + k);
        if (k == 1 ? (b < minimo || b > maximo) : (b < 0x80 || b > 0xBF)) return U'\uFFFD';
        c = (c << 6) | (b & 0x3F);
    }
    len = n;
    return c;
}

// Decodes the entity at xml[i] ('&'); answers the character and advances i past it. An entity
// that cannot be read (unknown, or a reference to no character) is taken as the plain '&'.
char32_t entidadeXml(const QByteArray& xml, qsizetype& i) {
    const qsizetype fim = xml.indexOf(';', i);
    if (fim < 0 || fim - i > 12) {
        ++i;
        return U'&';
    }
    const QByteArray nome = xml.mid(i + 1, fim - i - 1);
    char32_t c = 0;
    if (nome == "lt") c = U'<';
    else if (nome == "gt") c = U'>';
    else if (nome == "amp") c = U'&';
    else if (nome == "quot") c = U'"';
    else if (nome == "apos") c = U'\'';
    else if (nome.startsWith('#')) {
        const bool hex = nome.startsWith("#x") || nome.startsWith("#X");
        const QByteArray digitos = nome.mid(hex ? 2 : 1);
        bool ok = !digitos.isEmpty();
        for (const char d : digitos)
            ok = ok && (std::isdigit(static_cast<unsigned char>(d)) || (hex && std::isxdigit(static_cast<unsigned char>(d))));
        const unsigned v = ok ? digitos.toUInt(&ok, hex ? 16 : 10) : 0;
        if (ok && caractereValido(v)) c = static_cast<char32_t>(v);
    }
    if (c == 0) {
        ++i;
        return U'&';
    }
    i = fim + 1;
    return c;
}

// The character data of the XML, character by character with its raw range.
std::vector<CaractereXml> caracteresXml(const QByteArray& xml) {
    std::vector<CaractereXml> r;
    qsizetype i = 0;
    const qsizetype n = xml.size();
    while (i < n) {
        const char b = xml[i];
        if (b == '<') {
            if (xml.mid(i, 9) == "<![CDATA[") {
                const qsizetype f = xml.indexOf("]]>", i);
                i = f < 0 ? n : f + 3;  // CDATA is not searched (it holds no placeholder of a document)
            } else if (xml.mid(i, 4) == "<!--") {
                const qsizetype f = xml.indexOf("-->", i);
                i = f < 0 ? n : f + 3;
            } else {
                const qsizetype f = xml.indexOf('>', i);
                i = f < 0 ? n : f + 1;
            }
            continue;
        }
        const qsizetype inicio = i;
        char32_t c;
        if (b == '&') {
            c = entidadeXml(xml, i);
        } else {
            qsizetype len = 1;
            c = caractereUtf8(xml, i, len);
            i += len;
        }
        r.push_back({c, inicio, i});
    }
    return r;
}

QByteArray escapaTextoXml(const QString& texto) {
    QString s;
    s.reserve(texto.size());
    for (const QChar ch : texto) {
        const char16_t c = ch.unicode();
        if (c == u'&') s += QLatin1String("&amp;");
        else if (c == u'<') s += QLatin1String("&lt;");
        else if (c == u'>') s += QLatin1String("&gt;");
        else if (c == u'"') s += QLatin1String("&quot;");
        else if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') continue;  // not allowed in XML
        else s += ch;
    }
    return s.toUtf8();
}

constexpr int kNomeMaximo = 128;

} // namespace

FormatoDocumento FormatoDoModelo(const QByteArray& modelo) {
    ArquivoZip z(modelo);
    return formatoZip(z);
}

QByteArray SubstituiMarcadoresXml(const QByteArray& xml, const CamposDocumento& campos) {
    const std::vector<CaractereXml> cs = caracteresXml(xml);
    struct Edicao {
        qsizetype inicio, fim;
        QByteArray texto;
    };
    std::vector<Edicao> edicoes;
    const size_t n = cs.size();
    size_t i = 0;
    while (i + 1 < n) {
        if (cs[i].c != U'<' || cs[i + 1].c != U'<') {
            ++i;
            continue;
        }
        // "<<" + name + ">>": the name has no '<' or '>' and is not too long.
        size_t j = i + 2;
        QString nome;
        bool fechado = false;
        while (j < n && nome.size() <= kNomeMaximo) {
            const char32_t c = cs[j].c;
            if (c == U'>') {
                fechado = j + 1 < n && cs[j + 1].c == U'>';
                break;
            }
            if (c == U'<') break;
            nome += QString::fromUcs4(&c, 1);
            ++j;
        }
        if (!fechado || nome.isEmpty()) {
            ++i;
            continue;
        }
        const auto campo = campos.find(nome.toUpper());
        if (campo == campos.end()) {
            i = j + 2;  // unknown placeholder: it stays
            continue;
        }
        // The first character takes the value; the rest of the placeholder goes.
        edicoes.push_back({cs[i].inicio, cs[i].fim, escapaTextoXml(campo->second)});
        for (size_t k = i + 1; k <= j + 1; ++k) edicoes.push_back({cs[k].inicio, cs[k].fim, {}});
        i = j + 2;
    }
    if (edicoes.empty()) return xml;
    QByteArray saida;
    saida.reserve(xml.size());
    qsizetype pos = 0;
    for (const Edicao& e : edicoes) {
        saida.append(xml.constData() + pos, e.inicio - pos);
        saida.append(e.texto);
        pos = e.fim;
    }
    saida.append(xml.constData() + pos, xml.size() - pos);
    return saida;
}

QString TextoXml(const QByteArray& xml) {
    QString s;
    for (const CaractereXml& c : caracteresXml(xml)) s += QString::fromUcs4(&c.c, 1);
    return s;
}

QByteArray MesclaDocumento(const QByteArray& modelo, const CamposDocumento& campos) {
    ArquivoZip z(modelo);
    const FormatoDocumento f = formatoZip(z);
    const zip_int64_t total = z.quantidade();
    for (zip_int64_t i = 0; i < total; ++i) {
        if (!parteDeTextoDocumento(f, z.nome(i))) continue;
        const QByteArray antes = z.le(i);
        QByteArray depois = SubstituiMarcadoresXml(antes, campos);
        if (depois == antes) continue;
        // A value may begin or end with blanks, which Word drops from a text run unless told.
        if (f == FormatoDocumento::Docx) depois.replace("<w:t>", "<w:t xml:space=\"preserve\">");
        z.substitui(i, depois);
    }
    return z.grava();
}

std::map<QString, QByteArray> PartesTextoDocumento(const QByteArray& documento) {
    ArquivoZip z(documento);
    const FormatoDocumento f = formatoZip(z);
    std::map<QString, QByteArray> partes;
    for (zip_int64_t i = 0; i < z.quantidade(); ++i)
        if (parteDeTextoDocumento(f, z.nome(i))) partes[z.nome(i)] = z.le(i);
    return partes;
}

} // namespace orbek
