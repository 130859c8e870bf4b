/*
 * Turns a tab-separated description of SOAP interfaces into a Module of linked descriptors, then
 * lets those descriptors drive both the writing of calls and the reading of replies.
 * Client::callValue looks up the operation, post builds the envelope with Writer (document style)
 * or RpcWriter (section-5 style), sends it and raises a fault as an exception, and Reader turns
 * the result element into a Value. Contract objects pair one slot with each member of their type
 * by position, and all passes rely on that pairing. Contracts, type references and clients point
 * into the Module, so it has to outlive them.
 */
#include "platform/net/soap_contract.h"

#include <cstring>

#include <charconv>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "platform/net/base64.h"

namespace orbek::net::soap {

namespace {

// Prefixes are free in a reply, so isNil compares this URI with what the attribute's prefix is
// bound to; writeContract declares it under the fixed prefix xsi.
constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";

// The pieces are views into text, which must outlive them. Nothing is collapsed: "a\t\tb" gives
// three pieces with an empty one in the middle, and an empty text still gives one empty piece, so
// callers that want none must skip it themselves.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// Being noreturn lets parseNs end on a call to it without returning a value. The line number is
// the one load counts, starting at 1.
[[noreturn]] void badLine(int line, const std::string& why) {
    throw std::runtime_error("Descritor SOAP, linha " + std::to_string(line) + ": " + why);
}

// The one-letter forms carry no text, since Namespaces supplies their URI later; "D:" and "U:"
// must be followed by at least one character. "D:Vendas" gives a DataContract reference with path
// "Vendas", while a bare "D:" is refused.
NsRef parseNs(std::string_view s, int line) {
    if (s == "S") return {NsRef::Service, {}};
    if (s == "A") return {NsRef::Arrays, {}};
    if (s == "G") return {NsRef::Message, {}};
    if (s.starts_with("D:") && s.size() > 2) return {NsRef::DataContract, std::string(s.substr(2))};
    if (s.starts_with("U:") && s.size() > 2) return {NsRef::Literal, std::string(s.substr(2))};
    badLine(line, "namespace inválido \"" + std::string(s) + "\"");
}

// The mask ~5u leaves only bits 1 and 4 usable, so 0, 1, 4 and 5 pass and 2 or 7 is refused. An
// empty field or trailing characters fail as well, because the whole field must be consumed.
unsigned parseFlags(std::string_view s, int line) {
    unsigned v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || (v & ~5u)) badLine(line, "marcas inválidas \"" + std::string(s) + "\"");
    return v;
}

// A lone "-" marks a field without a value. It becomes an empty string, which is what the item
// name lookups test before they fall back on the array's own name.
std::string dash(std::string_view s) { return s == "-" ? std::string() : std::string(s); }

// Names match exactly, case included: "string" is found and "String" is not. No result means the
// name has to be declared in the descriptor, and load then links it; a name found here is never
// looked up among the declared types.
std::optional<Kind> builtin(std::string_view t) {
    static const std::map<std::string_view, Kind> kinds = {
        {"string", Kind::Text},      {"Integer", Kind::Int32},    {"Int64", Kind::Int64},
        {"Double", Kind::Double},    {"Boolean", Kind::Bool},     {"TXSDateTime", Kind::DateTime},
        {"TXSDecimal", Kind::Decimal}, {"Variant", Kind::Any},    {"StreamBody", Kind::Bytes},
        {"bytes", Kind::Bytes}};  // "bytes": the item of the byte-stream type StreamBody
    auto it = kinds.find(t);
    if (it == kinds.end()) return std::nullopt;
    return it->second;
}

// Strips XML's four white space characters from both ends, so a number laid out as "\n  42\n"
// still parses. The second search always finds something, because the first one has already met a
// character to keep.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// The element a read value came from, as a message names it ("Tipo/Membro[/item]"); the text is
// built only when a message needs it.
struct Where {
    // Borrowed pointers into descriptor strings, so building a Where for each value costs no copy.
    // text() follows type and member without a test, so both must be set; a null item leaves the
    // third part out.
    const std::string* type = nullptr;
    const std::string* member = nullptr;
    const std::string* item = nullptr;
    std::string text() const {
        std::string t = *type + "/" + *member;
        if (item) t += "/" + *item;
        return t;
    }
};

// Raised as BadReply, which sets a value the peer sent wrongly apart from the
// std::invalid_argument used for a value the caller supplied wrongly.
[[noreturn]] void badValue(const Where& where, std::string_view text, const char* what) {
    throw Error(ErrorKind::BadReply, "Resposta SOAP: o elemento " + where.text() + " traz \"" + std::string(text) +
                                         "\", que não é " + what + ".");
}

// The number must fill the whole text and fit T: "12a" stops at the "a" and is refused, and
// 2147483648 read as a 32-bit integer is reported as out of range rather than wrapped. White space
// must be gone already, which Reader::value does with trimmed.
template <typename T>
T parseInteger(const Where& where, std::string_view text) {
    T v{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) badValue(where, text, "um número inteiro");
    return v;
}

// The XML Schema spellings of the special values are matched before the numeric parse. from_chars
// ignores the locale, so the decimal mark is a point everywhere: "1.5" is consumed whole, while
// "1,5" stops at the comma and is refused.
double parseDouble(const Where& where, std::string_view text) {
    if (text == "INF") return HUGE_VAL;
    if (text == "-INF") return -HUGE_VAL;
    if (text == "NaN") return std::nan("");
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) badValue(where, text, "um número");
    return v;
}

// Writes the spellings parseDouble takes back. to_chars without a precision gives the shortest
// digits that read back as the same double, so 0.1 goes out as "0.1"; 64 characters are more than
// that form needs, which is why ec is not looked at.
std::string doubleText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, p);
}

// The longest 64-bit value takes 20 characters with its sign, so the 32-character buffer cannot
// run out and ec needs no test.
template <typename T>
std::string intText(T v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, p);
}

// Checked before a std::get on the value, so a mismatch is reported with the member or parameter
// name instead of as std::bad_variant_access. It looks at the outermost value only, not at array
// items or contract members, and callers deal with an empty value before asking.
bool kindMatches(Kind kind, const Value::Data& d) {
    switch (kind) {
        case Kind::Text: return std::holds_alternative<std::string>(d);
        case Kind::Int32: return std::holds_alternative<std::int32_t>(d);
        case Kind::Int64: return std::holds_alternative<std::int64_t>(d);
        case Kind::Double: return std::holds_alternative<double>(d);
        case Kind::Bool: return std::holds_alternative<bool>(d);
        case Kind::Enumeration: return std::holds_alternative<EnumValue>(d);
        case Kind::Decimal: return std::holds_alternative<Decimal>(d);
        case Kind::DateTime: return std::holds_alternative<DateTime>(d);
        case Kind::Contract: return std::holds_alternative<std::unique_ptr<Contract>>(d);
        case Kind::Array: return std::holds_alternative<Array>(d);
        case Kind::Any: return std::holds_alternative<AnyValue>(d);
        case Kind::Bytes: return std::holds_alternative<Bytes>(d);
    }
    return false;
}

// Namespace in scope for an element written under `parent`: declared on the element when it
// differs from the one its parent's children inherit.
pugi::xml_node qualified(pugi::xml_node parent, const std::string& name, const std::string& ns,
                         const std::string& inherited) {
    pugi::xml_node e = parent.append_child(name.c_str());
    // With "urn:a" inherited, an element of "urn:a" gets no attribute and one of "urn:b" gets
    // xmlns="urn:b". Its own children then inherit "urn:b", so callers must pass ns on as the
    // inherited namespace of the next level.
    if (ns != inherited) e.append_attribute("xmlns") = ns.c_str();
    return e;
}

// Writes document-style content: members are elements qualified by namespace, and nothing carries
// a type except a Variant value. It keeps a reference to the options, so they must live as long as
// the writer.
struct Writer {
    const XmlOptions& o;
    // Keyed by the address of the NsRef, not by its content, so the cache holds only while the
    // descriptors stay where they are and the options do not change.
    std::map<const NsRef*, std::string> uris{};

    // The namespace URI of a reference, built once per write.
    const std::string& uri(const NsRef& ns) {
        auto it = uris.find(&ns);
        if (it == uris.end()) it = uris.emplace(&ns, o.namespaces.uri(ns)).first;
        return it->second;
    }

    // The xsi prefix must already be declared on e or above it; writeContract takes care of that
    // for the elements it is given.
    void nil(pugi::xml_node e) { e.append_attribute("xsi:nil") = "true"; }

    // An element that was given no value: nil where allowed, else the type's default.
    void empty(pugi::xml_node e, const TypeRef& t, bool asNil) {
        // Kinds without a branch (text, decimal, date-time, contract, array, Variant, bytes) leave
        // the element empty. front() has an element to return because load fills the list from
        // split, which gives at least one piece.
        if (asNil) nil(e);
        else if (t.kind == Kind::Int32 || t.kind == Kind::Int64 || t.kind == Kind::Double) e.text().set("0");
        else if (t.kind == Kind::Bool) e.text().set("false");
        else if (t.kind == Kind::Enumeration) e.text().set(t.enumeration->values.front().c_str());
    }

    // Writes `v` (of type `t`) as the content of element e; e's default namespace is `ns`.
    void content(pugi::xml_node e, const TypeRef& t, const std::string& itemName, const Value& v, bool secret,
                 const std::string& ns) {
        // Tested before the switch, since std::get on an empty value would throw. Items of an
        // array reach this point too, so an empty entry keeps its place as a nil element.
        if (v.empty()) {
            nil(e);
            return;
        }
        // Comes after the nil test, so a blanked text still shows whether the secret was given: a
        // missing one is nil, a given one is an element without content. For an array or contract
        // marked secret the whole content is left out.
        if (secret && o.blankSecrets) return;
        switch (t.kind) {
            case Kind::Text: e.text().set(std::get<std::string>(v.data).c_str()); break;
            case Kind::Int32: e.text().set(intText(std::get<std::int32_t>(v.data)).c_str()); break;
            case Kind::Int64: e.text().set(intText(std::get<std::int64_t>(v.data)).c_str()); break;
            case Kind::Double: e.text().set(doubleText(std::get<double>(v.data)).c_str()); break;
            case Kind::Bool: e.text().set(std::get<bool>(v.data) ? "true" : "false"); break;
            case Kind::Enumeration: {
                // Positions are 0-based, so a list of three names takes 0, 1 and 2. The range is
                // checked here because a position can be put into a value without going through
                // setEnum.
                const int pos = std::get<EnumValue>(v.data).position;
                const auto& values = t.enumeration->values;
                if (pos < 0 || pos >= static_cast<int>(values.size()))
                    throw std::invalid_argument("posição " + std::to_string(pos) + " fora da enumeração " +
                                                t.enumeration->name);
                e.text().set(values[static_cast<std::size_t>(pos)].c_str());
                break;
            }
            case Kind::Decimal: e.text().set(std::get<Decimal>(v.data).text.c_str()); break;
            case Kind::DateTime: e.text().set(std::get<DateTime>(v.data).text.c_str()); break;
            case Kind::Contract: {
                const auto& c = std::get<std::unique_ptr<Contract>>(v.data);
                // e's children inherit ns, so the nested members repeat xmlns only where their own
                // type lives in another namespace.
                members(e, *c, ns);
                break;
            }
            case Kind::Array: {
                const ArrayDesc& a = *t.array;
                const std::string& arrayNs = uri(a.ns);
                // A name given by the member wins over the array's own. The recursive call passes
                // an empty name, so an array inside an array goes back to the name in its own
                // descriptor.
                const std::string& item = itemName.empty() ? a.itemName : itemName;
                for (const Value& entry : std::get<Array>(v.data)) {
                    // The item is qualified with the array's namespace, and its content is then
                    // written with that namespace as the inherited one. The secret mark goes down
                    // with each entry.
                    pugi::xml_node i = qualified(e, item, arrayNs, ns);
                    content(i, a.item, {}, entry, secret, arrayNs);
                }
                break;
            }
            case Kind::Any: {
                const auto& any = std::get<AnyValue>(v.data);
                // The type name is written as the value holds it, so the xs prefix is declared on
                // the same element for names that use it.
                if (!any.xsiType.empty()) {
                    e.append_attribute("xmlns:xs") = "http://www.w3.org/2001/XMLSchema";
                    e.append_attribute("xsi:type") = any.xsiType.c_str();
                }
                e.text().set(any.text.c_str());
                break;
            }
            case Kind::Bytes: {
                const auto& b = std::get<Bytes>(v.data);
                e.text().set(encodeBase64(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())).c_str());
                break;
            }
        }
    }

    // The contract's members under e, whose children inherit `inherited`.
    void members(pugi::xml_node e, const Contract& c, const std::string& inherited) {
        // Members go out in descriptor order, whatever order they were set in, and slot i always
        // belongs to member i. Outcomes by state: optional and unset, no element; set to empty,
        // nil if the type allows it and otherwise no element; required and unset, the type's
        // default, such as 0 for an Integer; set to a value, the value.
        const TypeDesc& t = c.type();
        const std::string& ns = uri(t.ns);
        for (std::size_t i = 0; i < t.members.size(); ++i) {
            const MemberDesc& m = t.members[i];
            const Contract::Slot& s = c.memberSlots()[i];
            if (m.optional() && !s.present) continue;
            // A required date-time or decimal has no default a reader would take: the write fails.
            if (!m.optional() && !m.nillable() && (!s.present || s.value.empty()) &&
                (m.type.kind == Kind::DateTime || m.type.kind == Kind::Decimal))
                throw std::invalid_argument("O membro " + t.name + "." + m.name +
                                            " é obrigatório e está sem valor (data e hora ou decimal).");
            if (s.present && s.value.empty() && !m.nillable()) continue;  // never nil where the type forbids it
            pugi::xml_node me = qualified(e, m.name, ns, inherited);
            if (!s.present) {  // a member without the optional bit, never set: its default
                // Text is kept out of the nil case: an unset nillable string goes as an empty
                // element, while an unset nillable date-time goes as xsi:nil.
                empty(me, m.type, m.nillable() && m.type.kind != Kind::Text);
                continue;
            }
            content(me, m.type, m.itemName, s.value, m.secret, ns);
        }
    }
};


// Reads an element tree into values, led by the descriptors rather than by the XML. Callers create
// it with the options and an empty cache, then set rpc and root before the first read, because
// both change how children are matched and how references are followed.
struct Reader {
    const XmlOptions& o;

    // Accepts any prefix, as long as it is bound to the schema-instance namespace. An attribute
    // without a prefix is in no namespace, so a plain nil="true" does not count.
    bool isNil(pugi::xml_node e) {
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
            std::string_view n = a.name();
            const auto colon = n.find(':');
            if (colon == std::string_view::npos || n.substr(colon + 1) != "nil") continue;
            const std::string prefix(n.substr(0, colon));
            // Climbs from e itself, so the nearest declaration of the prefix decides, as XML
            // scoping requires. Once one is found the answer is final, even if the prefix is bound
            // elsewhere further up.
            for (pugi::xml_node p = e; p; p = p.parent())
                if (pugi::xml_attribute d = p.attribute(("xmlns:" + prefix).c_str()))
                    return std::string_view(d.value()) == kXsi && (std::string_view(a.value()) == "true" ||
                                                                    std::string_view(a.value()) == "1");
        }
        return false;
    }

    // The namespace URI of a data-contract, array or other reference, built once per read.
    const std::string& uri(const NsRef& ns) {
        // std::map never moves its nodes on insertion, so contract and value can hold the returned
        // reference while nested reads add further namespaces.
        auto it = uris.find(&ns);
        if (it == uris.end()) it = uris.emplace(&ns, o.namespaces.uri(ns)).first;
        return it->second;
    }

    // The namespace of child, whose parent's children inherit the default namespace `inherited`:
    // an unprefixed name takes its own declaration or that one; a prefixed one is resolved.
    static std::string_view childNamespace(pugi::xml_node child, std::string_view inherited, std::string& resolved) {
        // The result may point into resolved, so it has to be compared before the next call with
        // the same buffer. A child with xmlns="" yields an empty namespace, not the inherited one.
        if (!std::strchr(child.name(), ':')) {
            if (pugi::xml_attribute d = child.attribute("xmlns")) return d.value();
            return inherited;
        }
        resolved = namespaceOf(child);
        return resolved;
    }

    // The default namespace in scope at e from its ancestors.
    static std::string_view inScopeAt(pugi::xml_node e) {
        // Starts at the parent because e's own declaration is applied by childrenDefault. The
        // climb is made once, at the element where reading begins; below it the namespace is
        // handed down as an argument.
        for (pugi::xml_node n = e.parent(); n; n = n.parent())
            if (pugi::xml_attribute d = n.attribute("xmlns")) return d.value();
        return {};
    }

    // The default namespace the children of e inherit, e's own in scope being `own`.
    static std::string_view childrenDefault(pugi::xml_node e, std::string_view own) {
        if (pugi::xml_attribute d = e.attribute("xmlns")) return d.value();
        return own;
    }

    // `inScope`: the default namespace in scope at e (what its unprefixed children inherit unless e
    // declares another).
    Value value(pugi::xml_node e, const TypeRef& t, const std::string& itemName, const Where& where, int depth,
                std::string_view inScope) {
        // Both value and contract count a level, so an object inside an object uses two. From a
        // contract at depth 0 its members are read at 1, a nested contract at 2 and that one's
        // members at 3. A depth equal to maxDepth is still accepted.
        if (depth > o.maxDepth)
            throw Error(ErrorKind::BadReply, "Resposta SOAP aninhada além de " + std::to_string(o.maxDepth) + " níveis.");
        // Followed before the nil test, so it is the referenced element that decides whether the
        // value is nil. inScope may not fit the new element, but rpc reading makes no namespace
        // test.
        if (rpc) e = referenced(e, where);
        if (isNil(e)) return {};
        // Taken before elementText, as a contract's content is child elements and its own
        // character data is ignored.
        if (t.kind == Kind::Contract) return Value(contract(e, *t.contract, depth + 1, inScope));
        // White space can be part of a text or a Variant and is kept as received; for the other
        // kinds it is only layout and would make the parsers refuse the value.
        std::string text = t.kind == Kind::Text || t.kind == Kind::Any ? elementText(e) : trimmed(elementText(e));
        switch (t.kind) {
            case Kind::Text: return Value(std::move(text));
            case Kind::Int32: return Value(parseInteger<std::int32_t>(where, text));
            case Kind::Int64: return Value(parseInteger<std::int64_t>(where, text));
            case Kind::Double: return Value(parseDouble(where, text));
            // Both spellings XML Schema allows are read, matched by case. badValue does not
            // return, so the enumeration case below is not entered by falling through.
            case Kind::Bool:
                if (text == "true" || text == "1") return Value(true);
                if (text == "false" || text == "0") return Value(false);
                badValue(where, text, "um valor lógico");
            case Kind::Enumeration: {
                // The reply names the value and the position is what gets stored: with the list
                // "Aberto,Fechado", the text "Fechado" becomes 1. A name outside the list fails
                // the read instead of becoming a default.
                const int pos = t.enumeration->position(text);
                if (pos < 0)
                    throw Error(ErrorKind::BadReply, "Resposta SOAP: o valor \"" + text + "\" do elemento " + where.text() +
                                                         " não pertence à enumeração " + t.enumeration->name + ".");
                return Value(EnumValue{pos});
            }
            // Kept as text, so nothing is lost by a conversion: "1.10" stays "1.10", and a
            // date-time keeps its fraction and offset as sent.
            case Kind::Decimal: return Value(Decimal{std::move(text)});
            case Kind::DateTime: return Value(DateTime{std::move(text)});
            case Kind::Contract: break;  // read above
            case Kind::Array: {
                const ArrayDesc& a = *t.array;
                const std::string& ns = uri(a.ns);
                const std::string& item = itemName.empty() ? a.itemName : itemName;
                // Adds the item name to the place reported in an error, while the type and member
                // stay those of the enclosing array.
                const Where itemWhere{where.type, where.member, &item};
                // Worked out once for e, since all items share it, and handed on as the scope each
                // item is read in.
                const std::string_view inherited = childrenDefault(e, inScope);
                std::string resolved;
                Array items;
                for (pugi::xml_node i = e.first_child(); i; i = i.next_sibling()) {
                    if (i.type() != pugi::node_element) continue;
                    // Section-5 array items are read in order whatever their name.
                    if (!rpc && (localName(i) != item || childNamespace(i, inherited, resolved) != ns)) continue;
                    items.push_back(value(i, a.item, {}, itemWhere, depth + 1, inherited));
                }
                return Value(std::move(items));
            }
            case Kind::Any: {
                AnyValue any;
                // The type name is stored as the reply spells it, with whatever prefix it uses,
                // next to the text; the text is not converted according to it.
                for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
                    std::string_view n = a.name();
                    if (n.ends_with(":type")) any.xsiType = a.value();
                }
                any.text = text;
                return Value(std::move(any));
            }
            case Kind::Bytes: {
                // White space at the ends was trimmed above. A failure quotes at most 40
                // characters, so a large binary field does not end up whole in the message.
                auto raw = decodeBase64(text);
                if (!raw) badValue(where, text.substr(0, 40), "base64");
                return Value(Bytes(raw->begin(), raw->end()));
            }
        }
        // No listed kind gets here: a contract has returned before the switch, and each other case
        // returns or throws.
        return {};
    }

    // e's members: they come in wire order, so each is first looked for after the previous one.
    std::unique_ptr<Contract> contract(pugi::xml_node e, const TypeDesc& t, int depth, std::string_view inScope) {
        if (depth > o.maxDepth)
            throw Error(ErrorKind::BadReply, "Resposta SOAP aninhada além de " + std::to_string(o.maxDepth) + " níveis.");
        // Slots start unset, so after the read an element the reply left out can be told from one
        // sent as nil, which is set with an empty value.
        auto c = std::make_unique<Contract>(t);
        const std::string& ns = uri(t.ns);
        const std::string_view inherited = childrenDefault(e, inScope);
        std::string resolved;
        // Searching on from the last match keeps a reply in order cheap and lets a name used twice
        // fill both members in turn. With members A, B, C and children A, C, B: A takes 0, C is
        // found at 2, and B, not found after that, is looked up from the start and takes 1.
        std::size_t next = 0;
        const std::size_t n = t.members.size();
        for (pugi::xml_node child = e.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view name = localName(child);
            std::size_t i = next;
            while (i < n && t.members[i].name != name) ++i;
            if (i == n) {
                // Looks from the first member again, for a child that came out of order or is
                // repeated. A repeat of a name declared once lands on the same slot, so the last
                // one read stays.
                const int found = t.memberIndex(name);
                if (found < 0) continue;  // unknown elements are skipped
                i = static_cast<std::size_t>(found);
            }
            // Section-5 struct members are unqualified accessors, matched by name alone.
            if (!rpc && childNamespace(child, inherited, resolved) != ns) continue;
            const MemberDesc& m = t.members[i];
            // set checks the kind and the nested type once more and marks the slot as present.
            // next moves only here, so a skipped child does not shift the search.
            c->set(i, value(child, m.type, m.itemName, Where{&t.xmlName, &m.name}, depth + 1, inherited));
            next = i + 1;
        }
        return c;
    }

    // A section-5 accessor written as a reference (href="#id") stands for the element of the body
    // carrying that id; an id that no element carries fails the read.
    pugi::xml_node referenced(pugi::xml_node e, const Where& where) {
        // The limit ends references that lead back to each other. The element reached must be seen
        // without an href inside the loop, so a chain of seven references is resolved and one of
        // eight raises the error below.
        for (int hops = 0; hops < 8; ++hops) {
            pugi::xml_attribute href = e.attribute("href");
            if (!href) return e;
            std::string_view ref = href.value();
            pugi::xml_node target;
            // Only references within the document are looked up, and only among root's direct
            // children, so root must be the body for them to be found. When root is not set, any
            // href fails the read.
            if (ref.starts_with("#") && root)
                target = root.find_child([&](pugi::xml_node n) { return ref.substr(1) == n.attribute("id").value(); });
            if (!target)
                throw Error(ErrorKind::BadReply, "Resposta SOAP: o elemento " + where.text() + " refere \"" +
                                                     std::string(ref) + "\", que a resposta não traz.");
            e = target;
        }
        throw Error(ErrorKind::BadReply, "Resposta SOAP: referências encadeadas demais em " + where.text() + ".");
    }

    std::map<const NsRef*, std::string> uris;
    bool rpc = false;        // section-5 encoded reply
    pugi::xml_node root{};   // the body, where referenced elements sit
};

// Serves both as the namespace bound to SOAP-ENC and as the value of encodingStyle on the
// operation element.
constexpr const char* kSoapEncoding = "http://schemas.xmlsoap.org/soap/encoding/";

// Section-5 (SOAP encoding) writer of RPC-style calls: every accessor unqualified and typed by
// xsi:type; structs as their XML type in their namespace, arrays as SOAP-ENC:Array with their
// item type and count. The namespaces are declared once on the operation element.
struct RpcWriter {
    // Borrowed like Writer's, so the options must live as long as the writer.
    const XmlOptions& o;
    // Receives the xmlns declarations of type names, so each accessor written must be this element
    // or lie below it; otherwise the prefix in its xsi:type would be unbound.
    pugi::xml_node operation;
    // Keyed by URI rather than by descriptor, so types that share a namespace share one prefix.
    std::map<std::string, std::string> prefixes{};

    std::string prefixed(const NsRef& ns, const std::string& name) {
        const std::string uri = o.namespaces.uri(ns);
        auto it = prefixes.find(uri);
        if (it == prefixes.end()) {
            // Numbering starts at 2 because build binds ns1 to the service's namespace: the first
            // type namespace met becomes ns2, the next ns3. The declaration is added to the
            // operation element even while a deep child is being written.
            const std::string prefix = "ns" + std::to_string(prefixes.size() + 2);
            operation.append_attribute(("xmlns:" + prefix).c_str()) = uri.c_str();
            it = prefixes.emplace(uri, prefix).first;
        }
        return it->second + ":" + name;
    }

    // For an enumeration or contract this also declares the type's namespace on the operation
    // element if it is new. An empty result means that the descriptor alone gives no type name.
    std::string xsiType(const TypeRef& t) {
        switch (t.kind) {
            case Kind::Text: return "xsd:string";
            case Kind::Int32: return "xsd:int";
            case Kind::Int64: return "xsd:long";
            case Kind::Double: return "xsd:double";
            case Kind::Bool: return "xsd:boolean";
            case Kind::Decimal: return "xsd:decimal";
            case Kind::DateTime: return "xsd:dateTime";
            case Kind::Bytes: return "xsd:base64Binary";
            case Kind::Enumeration: return prefixed(t.enumeration->ns, t.enumeration->xmlName);
            case Kind::Contract: return prefixed(t.contract->ns, t.contract->xmlName);
            case Kind::Array: return "SOAP-ENC:Array";
            case Kind::Any: return {};
        }
        return {};
    }

    // Element e holds `v` of type t; an empty value is nil.
    void accessor(pugi::xml_node e, const TypeRef& t, const Value& v, bool secret) {
        // A nil accessor carries no xsi:type, so this returns before the type is worked out and no
        // namespace is declared for it.
        if (v.empty()) {
            e.append_attribute("xsi:nil") = "true";
            return;
        }
        // Each level passes here again, so array items and members are checked one by one before
        // the std::get calls below.
        if (!kindMatches(t.kind, v.data)) throw std::invalid_argument("Valor de outro tipo para " + std::string(e.name()) + ".");
        std::string type = xsiType(t);
        if (t.kind == Kind::Any) type = std::get<AnyValue>(v.data).xsiType;
        if (!type.empty()) e.append_attribute("xsi:type") = type.c_str();
        // Placed after the type attribute, so a blanked secret still shows its type in the logged
        // text, but not its content.
        if (secret && o.blankSecrets) return;
        switch (t.kind) {
            case Kind::Contract: {
                const Contract& c = *std::get<std::unique_ptr<Contract>>(v.data);
                for (std::size_t i = 0; i < c.type().members.size(); ++i) {
                    const MemberDesc& m = c.type().members[i];
                    const Contract::Slot& s = c.memberSlots()[i];
                    if (m.optional() && !s.present) continue;
                    pugi::xml_node me = e.append_child(m.name.c_str());
                    if (!s.present) {
                        // A kind without a simple default, such as a date-time or a contract,
                        // gives an empty value here, which the recursive call writes as nil.
                        Value blank = defaultValue(m.type);
                        accessor(me, m.type, blank, m.secret);
                    } else {
                        accessor(me, m.type, s.value, m.secret);
                    }
                }
                break;
            }
            case Kind::Array: {
                const Array& items = std::get<Array>(v.data);
                // Three Integer items give arrayType "xsd:int[3]", and Variant items
                // "xsd:anyType[3]". The count comes from the list itself, so it agrees with the
                // accessors appended below.
                const std::string itemType = xsiType(t.array->item);
                e.append_attribute("SOAP-ENC:arrayType") =
                    ((itemType.empty() ? "xsd:anyType" : itemType) + "[" + std::to_string(items.size()) + "]").c_str();
                // The conditional yields a new string, which the const reference keeps alive until
                // the end of this block.
                const std::string& itemName = t.array->itemName.empty() ? std::string("item") : t.array->itemName;
                for (const Value& item : items) accessor(e.append_child(itemName.c_str()), t.array->item, item, secret);
                break;
            }
            default: {
                // Scalars as the document writer writes them.
                Writer w{o};
                // Contracts and arrays were handled above, so the item name and namespace
                // arguments go unused and may be empty.
                w.content(e, t, {}, v, secret, {});
                break;
            }
        }
    }

    // The value a never-set member without the optional bit is written with.
    static Value defaultValue(const TypeRef& t) {
        // Used for unset members and, in Client::build, for parameters the caller left out.
        // Position 0 is the first name of an enumeration; kinds under default give an empty value,
        // which accessor turns into nil.
        switch (t.kind) {
            case Kind::Text: return Value(std::string());
            case Kind::Int32: return Value(std::int32_t{0});
            case Kind::Int64: return Value(std::int64_t{0});
            case Kind::Double: return Value(0.0);
            case Kind::Bool: return Value(false);
            case Kind::Enumeration: return Value(EnumValue{0});
            default: return {};
        }
    }
};

}  // namespace

// ---- descriptors ----

std::string Namespaces::uri(const NsRef& ns) const {
    // Builds a new string on each call, which is why Writer and Reader cache the result. A
    // DataContract reference with path "Vendas" gives the configured host followed by
    // "/2004/07/Vendas"; a Literal is its path unchanged.
    switch (ns.role) {
        case NsRef::Service: return service;
        case NsRef::DataContract: return dataContractHost + "/2004/07/" + ns.path;
        case NsRef::Arrays: return arraysHost + "/2003/10/Serialization/Arrays";
        case NsRef::Message: return messageHost + "/Message";
        case NsRef::Literal: return ns.path;
    }
    return {};
}

// The index is 0-based and is what EnumValue stores, so the order of values has meaning. The
// comparison is exact, case included, and -1 stands for a name not in the list.
int EnumerationDesc::position(std::string_view value) const {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return static_cast<int>(i);
    return -1;
}

// The index returned also addresses the contract's slots. If a name is declared twice this gives
// the first; Reader::contract reaches the later one by searching forward.
int TypeDesc::memberIndex(std::string_view member) const {
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].name == member) return static_cast<int>(i);
    return -1;
}

// Finds operations that are only registered too; Client::operation is where those are turned down.
const OperationDesc* InterfaceDesc::operation(std::string_view name) const {
    for (const OperationDesc* op : operations)
        if (op->name == name) return op;
    return nullptr;
}

std::string InterfaceDesc::action(const OperationDesc& op, const Namespaces& ns) const {
    // The service prefix is replaced first, then the first operation mark. With service "urn:x"
    // and operation "Ler", the pattern "S:/IVendas/%operationName%" becomes "urn:x/IVendas/Ler"; a
    // pattern with neither part is used as it stands.
    std::string a = actionPattern;
    if (a.rfind("S:", 0) == 0) a = ns.service + a.substr(2);
    const std::string mark = "%operationName%";
    if (auto at = a.find(mark); at != std::string::npos) a.replace(at, mark.size(), op.name);
    return a;
}

std::string providerOperationRows(std::string_view interfaceName) {
    // Each entry holds the fields of an "O" row after the interface name (operation, return name,
    // result type) and a comma-separated list of "name type" parameters.
    static constexpr const char* kRows[][2] = {
        {"AS_ApplyUpdates\treturn\tVariant", "ProviderName string,Delta Variant,MaxErrors Integer,OwnerData Variant,ErrorCount Integer"},
        {"AS_GetRecords\treturn\tVariant", "ProviderName string,Count Integer,Options Integer,CommandText string,Params Variant,"
                                           "OwnerData Variant,RecsOut Integer"},
        {"AS_DataRequest\treturn\tVariant", "ProviderName string,Data Variant"},
        {"AS_GetProviderNames\treturn\tVariant", ""},
        {"AS_GetParams\treturn\tVariant", "ProviderName string,OwnerData Variant"},
        {"AS_RowRequest\treturn\tVariant", "ProviderName string,Row Variant,RequestType Integer,OwnerData Variant"},
        {"AS_Execute\treturn\t-", "ProviderName string,CommandText string,Params Variant,OwnerData Variant"},
    };
    std::string out;
    for (const auto& row : kRows) {
        // The closing "x" makes this a six-field row, so load marks the operation as refused; that
        // also lets AS_Execute have "-" as its result. load needs the interface's own "I" row
        // ahead of these.
        out += "O\t" + std::string(interfaceName) + "\t" + row[0] + "\tx\n";
        for (std::string_view p : split(row[1], ',')) {
            // An operation without parameters still yields one empty piece from split, which would
            // otherwise become a parameter row with no name.
            if (p.empty()) continue;
            const auto space = p.find(' ');
            // "ProviderName string" becomes a seven-field row: no flags, no namespace, no item
            // name and not marked as registered.
            out += "P\t" + std::string(p.substr(0, space)) + "\t" + std::string(p.substr(space + 1)) + "\t0\t-\t-\t-\n";
        }
    }
    return out;
}

// Works in two passes. The rows are read in order and create descriptors that hold type names
// only; then the names are linked to descriptors, so a member may use a type declared further
// down. Any error throws, and no partly loaded module is returned.
std::unique_ptr<Module> Module::load(std::string_view text) {
    auto m = std::make_unique<Module>();
    struct Pending {
        // Points at the reference inside its descriptor, which the linking pass changes in place,
        // so the descriptor must not move in between.
        TypeRef* ref;
        int line;
        std::string owner;  // what names the type (a member, parameter, array or result)
    };
    std::vector<Pending> pending;
    TypeDesc* currentClass = nullptr;
    OperationDesc* currentOp = nullptr;
    // The step set by the last "S" row, stamped on each registration that follows; 0 until the
    // first one.
    int step = 0;
    // Entry i belongs to elementClasses_[i], as both get one element per "L" row. The registration
    // is kept as an index because that list goes on growing.
    struct ElementBase {
        std::string base;
        int line;
        std::size_t registration;
    };
    std::vector<ElementBase> elementBases;
    // A built-in name has its final kind at once. Any other is held as Contract for now, and the
    // linking pass sets the real kind or throws.
    auto typeRef = [&](std::string_view name, int) {
        TypeRef r;
        r.name = std::string(name);
        r.kind = builtin(name).value_or(Kind::Contract);  // other names resolved below
        return r;
    };
    int lineNo = 0;
    for (std::string_view line : split(text, '\n')) {
        ++lineNo;
        if (line.empty()) continue;
        // The fields are views into text, so whatever is to last is copied into strings of the
        // descriptors.
        const auto f = split(line, '\t');
        // The count includes the row letter: need(4) on a "C" row stands for the letter and three
        // fields.
        auto need = [&](std::size_t n) {
            if (f.size() != n) badLine(lineNo, "esperados " + std::to_string(n) + " campos");
        };
        if (f[0] == "module") {
            need(3);
            m->key_ = f[1];
            m->unit_ = f[2];
        } else if (f[0] == "I") {
            need(5);
            // Its address goes into the index while more rows are read, and the same holds for
            // operations, classes, arrays and enumerations. Their containers must therefore keep
            // elements in place when they grow.
            InterfaceDesc& i = m->interfaces_.emplace_back();
            i.name = f[1];
            i.ns = parseNs(f[2], lineNo);
            i.actionPattern = f[3];
            // Only "rpc" changes the style and "document" leaves the default; any other word is
            // refused rather than taken for one of the two.
            if (f[4] == "rpc") i.style = Style::Rpc;
            else if (f[4] != "document") badLine(lineNo, "estilo inválido");
            m->interfaceIndex_[i.name] = &i;
            m->registrations_.push_back({Registration::Interface, i.name, {}, step});
        } else if (f[0] == "O") {
            // need runs only when the size is not six, so a row of five or six fields passes and
            // any other count fails.
            if (f.size() != 6) need(5);  // the sixth field marks an operation that is never callable
            // The interface must have been declared on an earlier row, because operations are
            // attached while reading and not in the linking pass.
            auto it = m->interfaceIndex_.find(f[1]);
            if (it == m->interfaceIndex_.end()) badLine(lineNo, "interface desconhecida " + std::string(f[1]));
            OperationDesc& op = m->operations_.emplace_back();
            op.interfaceName = f[1];
            op.name = f[2];
            op.returnName = f[3];
            if (f.size() == 6 && f[5] != "x") badLine(lineNo, "marca de operação inválida");
            op.refused = f.size() == 6;
            op.result = typeRef(f[4], lineNo);
            // "-" names no type and must not reach the linking pass, which would report it as
            // undeclared. It is accepted only for operations that are never sent.
            if (f[4] == "-") {
                if (!op.refused) badLine(lineNo, "operação sem resultado só como registro");
            } else {
                pending.push_back({&op.result, lineNo, "o resultado de " + op.name});
            }
            // The index hands out pointers to const, but the interface belongs to this module and
            // is not itself const, so adding the operation through the cast is allowed.
            const_cast<InterfaceDesc*>(it->second)->operations.push_back(&op);
            currentOp = &op;
            m->registrations_.push_back({Registration::Operation, op.name, {}, step});
        } else if (f[0] == "P") {
            // As with operations, the extra field is optional: seven or eight fields pass. The
            // parameter goes to the latest "O" row.
            if (f.size() != 8) need(7);  // the eighth field is the secret mark
            if (!currentOp) badLine(lineNo, "parâmetro fora de uma operação");
            ParamDesc& p = currentOp->params.emplace_back();
            p.name = f[1];
            p.type = typeRef(f[2], lineNo);
            p.flags = parseFlags(f[3], lineNo);
            // "-" leaves the namespace unset, and build then writes the parameter in the service's
            // namespace.
            if (f[4] != "-") p.ns = parseNs(f[4], lineNo);
            p.itemName = dash(f[5]);
            p.registered = f[6] == "r";
            if (f.size() == 8 && f[7] != "s") badLine(lineNo, "marca de segredo inválida");
            p.secret = f.size() == 8;
        } else if (f[0] == "C") {
            need(4);
            TypeDesc& t = m->types_.emplace_back();
            t.name = f[1];
            t.xmlName = f[2];
            t.ns = parseNs(f[3], lineNo);
            // Inserting and testing in one step means a second class of the same name stops the
            // load instead of replacing the first one in the index.
            if (!m->typeIndex_.emplace(t.name, &t).second) badLine(lineNo, "classe repetida " + t.name);
            currentClass = &t;
            // Closes the operation, so a "P" row after a class is refused until another "O" row
            // comes.
            currentOp = nullptr;
            m->registrations_.push_back({Registration::Class, t.name, t.xmlName == t.name ? "" : t.xmlName, step});
        } else if (f[0] == "F") {
            need(6);
            if (!currentClass) badLine(lineNo, "membro fora de uma classe");
            MemberDesc& mem = currentClass->members.emplace_back();
            mem.name = f[1];
            mem.type = typeRef(f[2], lineNo);
            mem.flags = parseFlags(f[3], lineNo);
            mem.itemName = dash(f[4]);
            mem.secret = f[5] == "s";
        } else if (f[0] == "L") {
            need(3);
            // The base stays null until the end of the load, so an "L" row may come before the
            // class it derives from.
            m->elementClasses_.push_back({std::string(f[1]), nullptr});
            elementBases.push_back({std::string(f[2]), lineNo, m->registrations_.size()});
            m->registrations_.push_back({Registration::ElementClass, std::string(f[1]), {}, step});
        } else if (f[0] == "A") {
            need(6);
            ArrayDesc& a = m->arrays_.emplace_back();
            a.name = f[1];
            a.xmlName = f[2];
            a.ns = parseNs(f[3], lineNo);
            a.item = typeRef(f[4], lineNo);
            a.itemName = f[5];
            if (!m->arrayIndex_.emplace(a.name, &a).second) badLine(lineNo, "array repetido " + a.name);
            m->registrations_.push_back({Registration::Array, a.name, a.xmlName == a.name ? "" : a.xmlName, step});
        } else if (f[0] == "T") {
            need(3);
            // Maps a declared name onto plain text: a member of this type is linked below with
            // kind Text and is read and written as a string.
            if (!m->textTypes_.emplace(std::string(f[1]), parseNs(f[2], lineNo)).second)
                badLine(lineNo, "tipo de texto repetido " + std::string(f[1]));
            m->registrations_.push_back({Registration::TextType, std::string(f[1]), {}, step});
        } else if (f[0] == "S") {
            need(2);
            int n = 0;
            auto [q, ec] = std::from_chars(f[1].data(), f[1].data() + f[1].size(), n);
            // Steps start at 1 and may repeat or leave gaps but not go back: 1, 1, 4 passes, and a
            // 3 after the 4 is refused.
            if (ec != std::errc() || q != f[1].data() + f[1].size() || n < 1 || n < step)
                badLine(lineNo, "passo de registro inválido \"" + std::string(f[1]) + "\"");
            step = n;
        } else if (f[0] == "E") {
            need(5);
            EnumerationDesc& e = m->enumerations_.emplace_back();
            e.name = f[1];
            e.xmlName = f[2];
            e.ns = parseNs(f[3], lineNo);
            // The order in the row fixes the positions: "Aberto,Fechado" gives 0 and 1, and the
            // first is also what an unset required member is written with.
            for (auto v : split(f[4], ',')) e.values.emplace_back(v);
            if (!m->enumIndex_.emplace(e.name, &e).second) badLine(lineNo, "enumeração repetida " + e.name);
            m->registrations_.push_back({Registration::Enumeration, e.name, e.xmlName == e.name ? "" : e.xmlName, step});
        } else {
            badLine(lineNo, "entrada desconhecida \"" + std::string(f[0]) + "\"");
        }
    }
    // The module row may stand anywhere, so whether it was there can be told only after the last
    // line.
    if (m->key_.empty()) throw std::runtime_error("Descritor SOAP sem a linha do módulo.");
    // Type references, resolved once every declaration is known.
    for (auto& t : m->types_)
        for (auto& mem : t.members) pending.push_back({&mem.type, 0, "o membro " + t.name + "." + mem.name});
    // Member and parameter references are gathered only now, when their lists can no longer grow,
    // so the pointers stay good. They have no line number of their own, and the owner text names
    // the place in an error.
    for (auto& op : m->operations_)
        for (auto& p : op.params) pending.push_back({&p.type, 0, "o parâmetro " + op.name + "." + p.name});
    for (auto& a : m->arrays_) pending.push_back({&a.item, 0, "o array " + a.name});
    for (const Pending& p : pending) {
        TypeRef& r = *p.ref;
        // Tested first, so a built-in name wins over a declaration of the same name. After it come
        // text types, classes, arrays and enumerations, and the first table that has the name
        // decides.
        if (builtin(r.name)) continue;
        if (m->textTypes_.count(r.name)) {
            r.kind = Kind::Text;
        } else if (auto it = m->typeIndex_.find(r.name); it != m->typeIndex_.end()) {
            r.kind = Kind::Contract;
            r.contract = it->second;
        } else if (auto ia = m->arrayIndex_.find(r.name); ia != m->arrayIndex_.end()) {
            r.kind = Kind::Array;
            r.array = ia->second;
        } else if (auto ie = m->enumIndex_.find(r.name); ie != m->enumIndex_.end()) {
            r.kind = Kind::Enumeration;
            r.enumeration = ie->second;
        } else {
            throw std::runtime_error("Descritor SOAP do módulo " + m->key_ + ": o tipo " + r.name + ", de " +
                                     p.owner + ", não está declarado.");
        }
    }
    // Runs after the type references are linked, so those see only declared classes and not
    // element class names. An element class may derive from another one on an earlier row, since
    // that name is in the index by then.
    for (std::size_t i = 0; i < m->elementClasses_.size(); ++i) {
        ElementClassDesc& ec = m->elementClasses_[i];
        const ElementBase& b = elementBases[i];
        auto it = m->typeIndex_.find(b.base);
        if (it == m->typeIndex_.end())
            throw std::runtime_error("Descritor SOAP do módulo " + m->key_ + ": a classe de elemento " + ec.name +
                                     " deriva do tipo " + b.base + ", que não está declarado.");
        ec.base = it->second;
        // The name leads straight to the base's descriptor, so type() returns the base for it. It
        // shares the index with the classes, and a clash with either sort is refused.
        if (!m->typeIndex_.emplace(ec.name, ec.base).second) badLine(b.line, "classe repetida " + ec.name);
        if (ec.name != ec.base->xmlName) m->registrations_[b.registration].xmlName = ec.base->xmlName;
    }
    return m;
}

// Takes a class name, not its XML name, and null means unknown. The pointer belongs to the module
// and is valid only as long as it is.
const TypeDesc* Module::type(std::string_view className) const {
    auto it = typeIndex_.find(className);
    return it == typeIndex_.end() ? nullptr : it->second;
}
const ArrayDesc* Module::array(std::string_view name) const {
    auto it = arrayIndex_.find(name);
    return it == arrayIndex_.end() ? nullptr : it->second;
}
const EnumerationDesc* Module::enumeration(std::string_view name) const {
    auto it = enumIndex_.find(name);
    return it == enumIndex_.end() ? nullptr : it->second;
}
const InterfaceDesc* Module::interface(std::string_view name) const {
    auto it = interfaceIndex_.find(name);
    return it == interfaceIndex_.end() ? nullptr : it->second;
}

// Counts what was declared, operations that are never sent included. Element classes have their
// own figure and do not add to classes, because they exist only as index entries onto their base.
Summary Module::summary() const {
    Summary s;
    s.interfaces = static_cast<int>(interfaces_.size());
    s.operations = static_cast<int>(operations_.size());
    for (const auto& op : operations_)
        for (const auto& p : op.params) s.registeredParameters += p.registered;
    s.classes = static_cast<int>(types_.size());
    s.elementClasses = static_cast<int>(elementClasses_.size());
    s.arrays = static_cast<int>(arrays_.size());
    s.enumerations = static_cast<int>(enumerations_.size());
    for (const auto& e : enumerations_) s.enumerationValues += static_cast<int>(e.values.size());
    // Counts array members that carry an item name of their own, the ones where the array's
    // default name is not used.
    for (const auto& t : types_)
        for (const auto& mem : t.members) s.arrayItemNames += mem.type.kind == Kind::Array && !mem.itemName.empty();
    return s;
}

// ---- values ----

Value::Value() = default;
Value::Value(Data d) : data(std::move(d)) {}
// text must not be null, as a std::string is built from it.
Value::Value(const char* text) : data(std::string(text)) {}
// A value holding an object or a list owns it, with objects under a unique_ptr, so values are
// handed on by moving.
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

// Keeps a pointer to the descriptor, which must outlive the object, and makes one slot per member
// in the same order.
Contract::Contract(const TypeDesc& type) : type_(&type), slots_(type.members.size()) {}

// An unknown name is the caller's mistake and throws, so set, get, stored and enumName never work
// on a wrong slot.
std::size_t Contract::index(std::string_view member) const {
    const int i = type_->memberIndex(member);
    if (i < 0) throw std::invalid_argument("O tipo " + type_->name + " não tem o membro " + std::string(member) + ".");
    return static_cast<std::size_t>(i);
}

void Contract::set(std::string_view member, Value value) { set(index(member), std::move(value)); }

void Contract::set(std::size_t i, Value value) {
    // Guards callers that pass a position themselves; the overload by name has already been
    // through index.
    if (i >= slots_.size()) throw std::invalid_argument("O tipo " + type_->name + " não tem o membro de posição " + std::to_string(i) + ".");
    const MemberDesc& m = type_->members[i];
    // An empty value is accepted for any kind, even where nil is not allowed; the writer decides
    // later how, or whether, it appears.
    if (!value.empty()) {
        if (!kindMatches(m.type.kind, value.data))
            throw std::invalid_argument("Valor de outro tipo para o membro " + type_->name + "." + m.name + ".");
        if (m.type.kind == Kind::Contract) {
            // A null pointer is stored as an empty value, so later code can follow a member's
            // pointer once empty() is false. The type is compared by descriptor address, so an
            // object made from another loaded module is refused even if the type has the same
            // name.
            const auto& held = std::get<std::unique_ptr<Contract>>(value.data);
            if (!held) value = Value();
            else if (&held->type() != m.type.contract)
                throw std::invalid_argument("Objeto de outro tipo para o membro " + type_->name + "." + m.name + ".");
        }
    }
    // Set for empty values too. This is how the writer tells a member cleared on purpose from one
    // never touched.
    slots_[i].present = true;
    slots_[i].value = std::move(value);
}

// Goes from a name to the stored position: with the values "Aberto,Fechado", "Fechado" is kept as
// 1, and enumName turns it back. A name outside the list throws and leaves the member as it was.
void Contract::setEnum(std::string_view member, std::string_view valueName) {
    const MemberDesc& m = type_->members[index(member)];
    if (m.type.kind != Kind::Enumeration)
        throw std::invalid_argument("O membro " + type_->name + "." + m.name + " não é uma enumeração.");
    const int pos = m.type.enumeration->position(valueName);
    if (pos < 0)
        throw std::invalid_argument("O valor \"" + std::string(valueName) + "\" não pertence à enumeração " +
                                    m.type.enumeration->name + ".");
    set(member, Value(EnumValue{pos}));
}

// A member without the optional bit counts as stored even if never set, since the writer gives it
// a default. An optional one counts once it has been set, an empty value included.
bool Contract::stored(std::string_view member) const {
    const std::size_t i = index(member);
    return !type_->members[i].optional() || slots_[i].present;
}

// Gives an empty value for a member never set; unlike enumName it applies no default. The
// reference shows later changes to the member and ends with the object.
const Value& Contract::get(std::string_view member) const { return slots_[index(member)].value; }

std::string Contract::enumName(std::string_view member) const {
    const std::size_t i = index(member);
    const MemberDesc& m = type_->members[i];
    if (m.type.kind != Kind::Enumeration) return {};
    // A member never set (nor read) keeps its type's default, the first value of the list.
    if (!slots_[i].present) return m.type.enumeration->values.front();
    // A member that was set but is nil gives an empty name, not the default.
    if (!std::holds_alternative<EnumValue>(slots_[i].value.data)) return {};
    // at() throws if the position lies outside the list, which can happen because set checks the
    // kind of a value but not its position.
    return m.type.enumeration->values.at(static_cast<std::size_t>(std::get<EnumValue>(slots_[i].value.data).position));
}

// ---- XML ----

void writeContract(pugi::xml_node element, const Contract& contract, const XmlOptions& options) {
    Writer w{options};
    // Nil members need the xsi prefix. It is looked for on the element and its ancestors first, so
    // an element inside an envelope that already binds it gets no second declaration.
    if (!element.attribute("xmlns:xsi")) {
        bool declared = false;
        for (pugi::xml_node p = element; p && !declared; p = p.parent()) declared = p.attribute("xmlns:xsi");
        if (!declared) element.append_attribute("xmlns:xsi") = kXsi;
    }
    w.members(element, contract, namespaceOf(element));
}

namespace {

// Writes a plain copy that readContract is not meant to take back: no namespaces, no types, "True"
// and "False" for booleans, and date-times with a space.
void copyValue(pugi::xml_node e, const TypeRef& t, const std::string& itemName, const Value& v) {
    // The caller has already created the element, so an empty value shows as an element without
    // content and not as nil.
    if (v.empty()) return;
    switch (t.kind) {
        case Kind::Text: e.text().set(std::get<std::string>(v.data).c_str()); break;
        case Kind::Int32: e.text().set(intText(std::get<std::int32_t>(v.data)).c_str()); break;
        case Kind::Int64: e.text().set(intText(std::get<std::int64_t>(v.data)).c_str()); break;
        case Kind::Double: e.text().set(doubleText(std::get<double>(v.data)).c_str()); break;
        case Kind::Bool: e.text().set(std::get<bool>(v.data) ? "True" : "False"); break;
        case Kind::Enumeration: {
            const int pos = std::get<EnumValue>(v.data).position;
            const auto& values = t.enumeration->values;
            // A position outside the list leaves the element empty, where Writer::content would
            // throw.
            if (pos >= 0 && pos < static_cast<int>(values.size())) e.text().set(values[static_cast<std::size_t>(pos)].c_str());
            break;
        }
        case Kind::Decimal: e.text().set(std::get<Decimal>(v.data).text.c_str()); break;
        case Kind::DateTime: {
            // "2026-12-19T08:00:00.000Z" -> "2026-12-19 08:00:00"
            std::string d = std::get<DateTime>(v.data).text.substr(0, 19);
            // The cut to 19 characters has dropped any fraction and offset, without converting the
            // hour. A date alone is given midnight: "2026-12-19" becomes "2026-12-19T00:00:00" and
            // then "2026-12-19 00:00:00".
            if (d.size() == 10) d += "T00:00:00";
            if (d.size() > 10 && d[10] == 'T') d[10] = ' ';
            e.text().set(d.c_str());
            break;
        }
        // writeCopy calls back into this function for its members, so nested objects are copied to
        // their full depth.
        case Kind::Contract: writeCopy(e, *std::get<std::unique_ptr<Contract>>(v.data)); break;
        case Kind::Array: {
            const ArrayDesc& a = *t.array;
            for (const Value& entry : std::get<Array>(v.data)) {
                // Each object is named after its own class, whatever item name is configured;
                // plain entries take the member's item name or else the array's.
                const bool objeto = std::holds_alternative<std::unique_ptr<Contract>>(entry.data);
                const std::string nome = objeto ? std::get<std::unique_ptr<Contract>>(entry.data)->type().name
                                                : (itemName.empty() ? a.itemName : itemName);
                copyValue(e.append_child(nome.c_str()), a.item, {}, entry);
            }
            break;
        }
        case Kind::Any: e.text().set(std::get<AnyValue>(v.data).text.c_str()); break;
        case Kind::Bytes: {
            const auto& b = std::get<Bytes>(v.data);
            e.text().set(encodeBase64(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())).c_str());
            break;
        }
    }
}

}  // namespace

void writeCopy(pugi::xml_node element, const Contract& contract) {
    const auto& slots = contract.memberSlots();
    const auto& members = contract.type().members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const MemberDesc& m = members[i];
        // Created before the test, so the copy has one element per member in descriptor order.
        // Members marked secret stay blank whatever the options say.
        pugi::xml_node e = element.append_child(m.name.c_str());
        if (m.secret || !slots[i].present) continue;
        copyValue(e, m.type, m.itemName, slots[i].value);
    }
}

std::unique_ptr<Contract> readContract(pugi::xml_node element, const TypeDesc& type, const XmlOptions& options) {
    Reader r{options, {}};
    r.rpc = options.encoded;
    if (r.rpc) {
        // References are resolved among the body's children, so root climbs from the element to
        // the node named Body. If there is none, it stops at the top of the tree.
        r.root = element.parent();
        while (r.root.parent() && localName(r.root) != "Body") r.root = r.root.parent();
    }
    // Starts at depth 0 with the default namespace declared above the element. Nil is not tested
    // here, so an element marked nil comes back as an object with its members unset, not as null.
    return r.contract(element, type, 0, Reader::inScopeAt(element));
}

// ---- calls ----

FaultError::FaultError(SoapFault fault)
    : Error(ErrorKind::BadReply, "O serviço SOAP recusou a chamada: " + fault.message), fault_(std::move(fault)) {}

// interface_ points into the module, so the module must outlive the client. An unknown interface
// fails here, and later methods use the pointer without a test.
Client::Client(const Module& module, std::string_view interfaceName, ClientSettings settings)
    : module_(module), interface_(module.interface(interfaceName)), settings_(std::move(settings)) {
    if (!interface_)
        throw std::invalid_argument("O módulo " + module.key() + " não declara a interface " + std::string(interfaceName) + ".");
}

const OperationDesc& Client::operation(std::string_view name) const {
    const OperationDesc* op = interface_->operation(name);
    if (!op) throw std::invalid_argument("A interface " + interface_->name + " não tem a operação " + std::string(name) + ".");
    // Stops before anything is built or sent. logic_error sets this apart from a name that does
    // not exist, which is an invalid_argument.
    if (op->refused)
        throw std::logic_error("A operação " + op->name + " da interface " + interface_->name +
                               " está só registrada: nenhuma tela a chama e ela não é enviada.");
    return *op;
}

SoapEnvelope Client::build(const OperationDesc& op, const std::vector<Argument>& args, const XmlOptions& options) const {
    SoapEnvelope envelope(SoapVersion::Soap11);
    const std::string serviceNs = options.namespaces.uri(interface_->ns);
    // Checked before any parameter is written: a misspelt name would otherwise be dropped silently
    // and its parameter sent with a default.
    for (const Argument& a : args) {
        bool known = false;
        for (const ParamDesc& p : op.params) known = known || p.name == a.name;
        if (!known) throw std::invalid_argument("A operação " + op.name + " não tem o parâmetro " + a.name + ".");
    }
    if (interface_->style == Style::Rpc) {
        // Operation element in the interface's namespace; parameters unqualified, in declared
        // order, each typed; a missing one is nil.
        pugi::xml_node call = envelope.body().append_child(("ns1:" + op.name).c_str());
        call.append_attribute("xmlns:ns1") = serviceNs.c_str();
        call.append_attribute("xmlns:SOAP-ENC") = kSoapEncoding;
        // encodingStyle belongs to the envelope's namespace, so it borrows the prefix the envelope
        // uses: from a body named "soap:Body" it takes "soap:". Without a prefix it stays empty.
        const std::string envPrefix = [&] {
            std::string n = envelope.body().name();
            const auto colon = n.find(':');
            return colon == std::string::npos ? std::string() : n.substr(0, colon + 1);
        }();
        call.append_attribute((envPrefix + "encodingStyle").c_str()) = kSoapEncoding;
        RpcWriter w{options, call};
        for (const ParamDesc& p : op.params) {
            const Argument* arg = nullptr;
            // The loop does not stop at a match, so if a name is given twice the last argument is
            // the one sent.
            for (const Argument& a : args)
                if (a.name == p.name) arg = &a;
            pugi::xml_node e = call.append_child(p.name.c_str());
            if (!arg) {
                // A parameter left out goes with its type's default where there is one, such as 0
                // for an Integer, and as nil otherwise.
                Value blank = RpcWriter::defaultValue(p.type);
                w.accessor(e, p.type, blank, p.secret);
                continue;
            }
            // accessor makes the same test, but here the message can name the operation and the
            // parameter.
            if (!arg->value.empty() && !kindMatches(p.type.kind, arg->value.data))
                throw std::invalid_argument("Valor de outro tipo para o parâmetro " + op.name + "." + p.name + ".");
            w.accessor(e, p.type, arg->value, p.secret);
        }
        return envelope;
    }
    pugi::xml_node call = envelope.body().append_child(op.name.c_str());
    // Makes the service's namespace the default for the operation's children, which is why
    // qualified is given serviceNs as the inherited one.
    call.append_attribute("xmlns") = serviceNs.c_str();
    Writer w{options};
    for (const ParamDesc& p : op.params) {
        // A parameter registered with a namespace is an element of that namespace (an
        // enumeration's, a contract's, the arrays' or the message's); the others are the service's.
        const std::string& ns = p.registered && p.ns ? w.uri(*p.ns) : serviceNs;
        pugi::xml_node e = qualified(call, p.name, ns, serviceNs);
        const Argument* arg = nullptr;
        for (const Argument& a : args)
            if (a.name == p.name) arg = &a;
        // An empty argument is treated like one not given: nil if the parameter allows it, else
        // the type's default.
        if (!arg || arg->value.empty()) {
            w.empty(e, p.type, p.flags & FlagNillable);
            continue;
        }
        if (!kindMatches(p.type.kind, arg->value.data))
            throw std::invalid_argument("Valor de outro tipo para o parâmetro " + op.name + "." + p.name + ".");
        if (p.type.kind == Kind::Contract)
            w.members(e, *std::get<std::unique_ptr<Contract>>(arg->value.data), ns);
        else
            w.content(e, p.type, p.itemName, arg->value, p.secret, ns);
    }
    return envelope;
}

namespace {

// Declared ahead because the two functions call each other: a contract looks into its values, and
// a value may hold a contract.
bool valueHasSecret(const TypeRef& t, const Value& v);

bool contractHasSecret(const Contract& c) {
    const TypeDesc& t = c.type();
    for (std::size_t i = 0; i < t.members.size(); ++i) {
        const auto& s = c.memberSlots()[i];
        // A secret member without a value carries nothing to protect, so it does not count.
        if (!s.present || s.value.empty()) continue;
        if (t.members[i].secret) return true;
        if (valueHasSecret(t.members[i].type, s.value)) return true;
    }
    return false;
}

// Goes down through contracts and through the items of arrays, stopping at the first secret found.
// Other kinds hold no members and give false; their own secret mark is tested by the caller.
bool valueHasSecret(const TypeRef& t, const Value& v) {
    if (t.kind == Kind::Contract && std::holds_alternative<std::unique_ptr<Contract>>(v.data))
        return contractHasSecret(*std::get<std::unique_ptr<Contract>>(v.data));
    if (t.kind == Kind::Array && std::holds_alternative<Array>(v.data))
        for (const Value& item : std::get<Array>(v.data))
            if (valueHasSecret(t.array->item, item)) return true;
    return false;
}

}  // namespace

std::string Client::requestText(std::string_view operation, const std::vector<Argument>& args, bool blankSecrets) const {
    // Works on a copy of the options, so the client's settings stay as they are. The text comes
    // from the same build as a real call, but nothing is sent.
    XmlOptions options = settings_.xml;
    options.blankSecrets = blankSecrets;
    return build(this->operation(operation), args, options).toString();
}

SoapEnvelope Client::post(const OperationDesc& op, const std::vector<Argument>& args, const XmlOptions& options) const {
    // Built first, so a wrong argument throws before any connection is made.
    const SoapEnvelope envelope = build(op, args, options);

    // True when a secret parameter has a value or when a secret lies somewhere inside an argument.
    // postSoap is told, so that the body falls under its transport rule for credentials.
    bool credentials = false;
    for (const Argument& a : args)
        for (const ParamDesc& p : op.params)
            if (p.name == a.name)
                credentials = credentials || (p.secret && !a.value.empty()) || valueHasSecret(p.type, a.value);

    // Starts from the process defaults and replaces the limits this client sets. The certificate
    // bundle is replaced only when one is named, so an empty setting keeps the default.
    Settings http = defaultSettings();
    http.connectTimeoutMs = settings_.connectTimeoutMs;
    http.totalTimeoutMs = settings_.totalTimeoutMs;
    if (!settings_.caBundleFile.empty()) http.caBundleFile = settings_.caBundleFile;
    http.plainHttpCredentialHosts = settings_.plainHttpCredentialHosts;
    http.maxResponseBytes = settings_.maxReplyBytes;
    HttpClient client(http);

    // Logged before the exchange, so a call that fails on the network still leaves its request.
    // The text is built a second time with secrets blanked; the envelope to be sent is not
    // touched.
    if (settings_.log) settings_.log("pedido", requestText(op.name, args, true));
    const Response response = postSoap(client, settings_.endpoint, interface_->action(op, options.namespaces), envelope,
                                       std::nullopt, {}, credentials);
    std::optional<SoapEnvelope> parsed;
    try {
        parsed.emplace(SoapEnvelope::parse(response.body, response.header("Content-Type")));
    } catch (const Error&) {
        // With a success status the parse error is the useful one and goes on unchanged. Otherwise
        // the body is often not SOAP at all, and the status says more than the parse error would.
        if (response.ok()) throw;
        throw Error(ErrorKind::BadReply, "O serviço SOAP respondeu com o status " + std::to_string(response.status) +
                                             " sem uma falha SOAP.");
    }
    // Tested before the status, because a fault normally comes with status 500 and its message
    // would otherwise be lost behind the number.
    if (auto fault = parsed->fault()) {
        if (settings_.log) settings_.log("resposta", parsed->toString());
        throw FaultError(*fault);
    }
    // Reached by an envelope that parsed and holds no fault but came with a failing status; its
    // content is not used as a result.
    if (!response.ok())
        throw Error(ErrorKind::BadReply, "O serviço SOAP respondeu com o status " + std::to_string(response.status) +
                                             " sem uma falha SOAP.");
    return std::move(*parsed);
}

pugi::xml_node Client::resultElement(const OperationDesc& op, const SoapEnvelope& reply) const {
    // The node returned belongs to reply's document, so reply must be kept while it is in use.
    pugi::xml_node payload = reply.payload();
    // The result may be the body's first element itself or a child of it, and both are matched by
    // local name, so the prefix does not matter.
    pugi::xml_node result = localName(payload) == op.returnName ? payload : childByLocalName(payload, op.returnName);
    // Section-5 answers name their one result accessor as they like ("return", "Result"...).
    if (!result && interface_->style == Style::Rpc)
        for (pugi::xml_node c = payload.first_child(); c && !result; c = c.next_sibling())
            if (c.type() == pugi::node_element) result = c;
    if (!result) throw Error(ErrorKind::BadReply, "Resposta SOAP sem o elemento " + op.returnName + ".");
    return result;
}

std::unique_ptr<Contract> Client::call(std::string_view name, const std::vector<Argument>& args) const {
    const OperationDesc& op = operation(name);
    // Checked before the call is sent, so that asking for the wrong sort of result has no effect
    // on the service.
    if (op.result.kind != Kind::Contract)
        throw std::logic_error("A operação " + op.name + " não devolve um contrato.");
    Value v = callValue(name, args);
    // A null pointer means the service answered with nil; failures come as exceptions.
    if (v.empty()) return nullptr;
    return std::move(std::get<std::unique_ptr<Contract>>(v.data));
}

Value Client::callValue(std::string_view name, const std::vector<Argument>& args) const {
    const OperationDesc& op = operation(name);
    XmlOptions options = settings_.xml;
    // Forced off for the real call, so a setting meant for logs cannot send blank passwords.
    options.blankSecrets = false;
    // Kept in a named variable because result and the reader's root are nodes of its document and
    // are used until the value is read.
    const SoapEnvelope reply = post(op, args, options);
    pugi::xml_node result = resultElement(op, reply);
    Reader r{options, {}};
    r.rpc = interface_->style == Style::Rpc;
    r.root = reply.body();
    // A document-style contract is read directly, so its members are counted from depth 0. An rpc
    // result goes through value instead, because the result accessor may itself be a reference.
    const bool literalContract = !r.rpc && op.result.kind == Kind::Contract;
    Value v;
    if (literalContract) {
        // With a nil result v stays empty, which call passes on as a null pointer.
        if (!r.isNil(result)) v = Value(r.contract(result, *op.result.contract, 0, Reader::inScopeAt(result)));
    } else {
        v = r.value(result, op.result, {}, Where{&op.name, &op.returnName}, 0, Reader::inScopeAt(result));
    }
    if (settings_.log) {
        // The reply as logged: read back and written again with its secrets blanked.
        SoapEnvelope shown(SoapVersion::Soap11);
        pugi::xml_node e = shown.body().append_child(op.returnName.c_str());
        // A second copy with blanking on, so the logged text hides the members marked secret while
        // v keeps them for the caller.
        XmlOptions blank = options;
        blank.blankSecrets = true;
        if (literalContract) {
            if (!v.empty()) writeContract(e, *std::get<std::unique_ptr<Contract>>(v.data), blank);
        } else if (r.rpc) {
            // e is both the operation element and the accessor here, so the type namespaces are
            // declared on the logged result itself.
            RpcWriter w{blank, e};
            w.accessor(e, op.result, v, false);
        } else {
            Writer w{blank};
            w.content(e, op.result, {}, v, false, {});
        }
        settings_.log("resposta", shown.toString());
    }
    return v;
}

// Carries over only the connection settings; the reply size limit, the XML options and the log
// keep the defaults of ClientSettings until the caller sets them.
ClientSettings clientSettings(const std::string& Endpoint, const net::Settings& Http) {
    ClientSettings s;
    s.endpoint = Endpoint;
    s.connectTimeoutMs = Http.connectTimeoutMs;
    s.totalTimeoutMs = Http.totalTimeoutMs;
    s.caBundleFile = Http.caBundleFile;
    s.plainHttpCredentialHosts = Http.plainHttpCredentialHosts;
    return s;
}

}  // namespace orbek::net::soap
