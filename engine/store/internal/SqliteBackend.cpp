/*
 * Opens a save as an SQLite database, checks it before changing it, and then reads and writes its
 * values and binary records. Open runs the checks in a fixed order: raw header, integrity, layout,
 * then write access; only after that does it switch the journal mode, create tables in an empty
 * file, prepare the cached statements and load the values. Commit and ReadBlobs reuse those
 * statements on the one connection, so each use has to reset its statement before the next.
 * ReadSnapshot is the way round for a save that can be read but not written: it copies the content
 * into a MemoryBackend. Failures travel as SQLite result codes until Classify and ErrorText turn
 * them into a Failure and a message.
 */
#include "engine/store/internal/SqliteBackend.h"

#include "engine/store/internal/MemoryBackend.h"
#include "engine/store/internal/SaveFileNames.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <limits>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// Written at offset 68 of the file header ("OREV"), so a database of something else is told
// apart from an empty one or ours.
constexpr int APPLICATION_ID = 0x4F524556;
// CheckLayout accepts exactly this number, and an older or newer file is reported as DAMAGED.
// Raising it without adding an upgrade step makes existing saves unusable.
constexpr int SCHEMA_VERSION = 1;
// After a checkpoint the log is cut back to this size (bytes); terrain saves can grow it.
constexpr int WAL_SIZE_LIMIT = 4 << 20;

// These numbers are stored in the kind column, so they must not be renumbered. A further kind also
// needs the CHECK range in CreateLayout widened, or its rows are refused.
enum Kind : int { KIND_INT = 0, KIND_FLOAT = 1, KIND_STRING = 2 };

using Failure = SqliteBackend::Failure;

// Decides whether the file itself is bad or just cannot be used at the moment. Codes such as busy,
// full or an I/O error say nothing against the content, so they fall to UNAVAILABLE.
Failure Classify(int rc) {
    // The low byte is the primary code; extended codes add detail above it. SQLITE_CORRUPT_INDEX
    // is 779, and 779 & 0xff gives 11, which is SQLITE_CORRUPT.
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Failure::DAMAGED;
    default:
        return Failure::UNAVAILABLE;
    }
}

// Runs all statements in the text in order and stops at the first that fails, which can leave a
// transaction open; callers that begin one must roll it back. Result rows are dropped.
int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a statement and keeps the first column of its first row.
template <typename Read> int QueryFirst(sqlite3* db, const char* sql, Read read) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            // The column data belongs to the statement, so it has to be read before the finalize
            // below.
            read(statement);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            // A query without rows counts as success and leaves the caller's variable as it was,
            // so callers set a default first.
            rc = SQLITE_OK;
        }
    }
    // When preparing failed the pointer is still null, and finalizing null does nothing.
    sqlite3_finalize(statement);
    return rc;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    return QueryFirst(db, sql, [&](sqlite3_stmt* statement) {
        // The text is fetched before its byte count, because fetching may convert the value and
        // the count then refers to the converted text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        out.assign(text != nullptr ? text : "",
                   static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    });
}

int QueryInt(sqlite3* db, const char* sql, int& out) {
    return QueryFirst(db, sql,
                      [&](sqlite3_stmt* statement) { out = sqlite3_column_int(statement, 0); });
}

// Leaves a cached statement ready for its next use however the function returns.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : _statement(statement) {}
    // A statement that has been stepped must be reset before its parameters can be bound again,
    // and an unfinished read would hold its snapshot of the log open. The result is ignored
    // because it only repeats the error the step already returned.
    ~ResetOnExit() { sqlite3_reset(_statement); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* _statement;
};

// SQLite binds a null pointer as NULL, so empty text and blobs get a non-null pointer.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the text must outlive the
    // step. Bindings survive a reset, which is why each use binds all its parameters afresh.
    sqlite3_bind_text(statement, index, text.data() != nullptr ? text.data() : "",
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindBlob(sqlite3_stmt* statement, int index, const void* data, std::size_t size) {
    // An empty blob may come with a null pointer, which would bind as NULL and break the NOT NULL
    // columns of the blobs table. A zero-length zeroblob is a real, empty value.
    if (size == 0) {
        sqlite3_bind_zeroblob(statement, index, 0);
    } else {
        sqlite3_bind_blob(statement, index, data, static_cast<int>(size), SQLITE_STATIC);
    }
}

// The returned view points into SQLite's memory and ends with the next step or reset of the
// statement, so callers copy it or use it at once. The same holds for the two blob readers below.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {text != nullptr ? text : "",
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

std::string_view ColumnBlobText(sqlite3_stmt* statement, int column) {
    // A zero-length blob comes back as a null pointer with size 0, which is a valid empty view.
    const void* data = sqlite3_column_blob(statement, column);
    return {static_cast<const char*>(data),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

std::span<const std::uint8_t> ColumnBlob(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    return {static_cast<const std::uint8_t*>(data),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Builds the name that opens a file as immutable, meaning SQLite takes no locks and ignores any
// log beside it. "/saves/my game.db" becomes "file:/saves/my%20game.db?immutable=1".
std::string ImmutableUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    // Bytes are taken as unsigned so that those from 0x80 up print as two hex digits. Escaping
    // also keeps a '?', '#' or '%' in the path from being read as URI syntax: '?' becomes %3F.
    for (const unsigned char c : std::filesystem::absolute(path).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '_' || c == '-' ||
                           c == '~';
        uri += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return uri + "?immutable=1";
}

// Looks at the file before SQLite does: SQLite would act on the side files of a file that is
// not a database (replaying or deleting them), and a damaged save must be moved aside whole.
Failure CheckHeader(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing file is no failure, since Open creates it. A status that cannot be read ends here
    // too, and the open that follows reports the cause.
    if (!std::filesystem::exists(status)) {
        return Failure::NONE;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "it is not a file";
        return Failure::UNAVAILABLE;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return Failure::UNAVAILABLE;
    }
    if (size == 0) {
        // SQLite deletes a log it finds beside an empty file; it is kept instead.
        const auto logSize = std::filesystem::file_size(SideFile(path, "-wal"), ec);
        // A missing log sets ec, and file_size then returns the largest value, so ec has to be
        // tested before the size.
        if (!ec && logSize > 0) {
            error = "it is empty but has a write-ahead log beside it";
            return Failure::DAMAGED;
        }
        return Failure::NONE;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // errno is read straight away, before another call can change it.
        error = std::error_code(errno, std::generic_category()).message();
        return Failure::UNAVAILABLE;
    }
    static constexpr char MAGIC[] = "SQLite format 3"; // and its terminating NUL: 16 bytes
    char header[sizeof(MAGIC)] = {};
    const std::size_t read = std::fread(header, 1, sizeof(header), file);
    std::fclose(file);
    // A file shorter than 16 bytes fails on the count alone, so a cut-off header is reported as
    // damaged too.
    if (read != sizeof(header) || std::memcmp(header, MAGIC, sizeof(MAGIC)) != 0) {
        error = "it is not an SQLite database";
        return Failure::DAMAGED;
    }
    return Failure::NONE;
}

// Ends Open with a failure. Backend and values are emptied because loading may have stopped
// halfway, and a failed result must not carry part of a save.
SqliteBackend::OpenResult Failed(SqliteBackend::OpenResult& result, Failure failure,
                                 std::string error) {
    result.m_backend.reset();
    result.m_values.clear();
    result.m_failure = failure;
    result.m_error = std::move(error);
    return std::move(result);
}

} // namespace

// Each early return destroys the local backend and so closes the connection; the error text is
// built before that, while the handle still exists. The result gets the backend only on the last
// step.
SqliteBackend::OpenResult SqliteBackend::Open(const StoreSettings& settings) {
    OpenResult result;
    const std::filesystem::path& path = settings.m_path;
    if (path.empty()) {
        return Failed(result, Failure::UNAVAILABLE, "no save file was named");
    }
    std::error_code ec;
    const std::filesystem::path folder = path.parent_path();
    // A bare file name such as "save.db" has no parent path and needs no folder made.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return Failed(
                result, Failure::UNAVAILABLE,
                fmt::format("its folder {} cannot be created: {}", folder.string(), ec.message()));
        }
    }

    std::string error;
    const Failure headerFailure = CheckHeader(path, error);
    if (headerFailure != Failure::NONE) {
        return Failed(result, headerFailure, error);
    }

    sqlite3* db = nullptr;
    const char* vfs = settings.m_vfsName.empty() ? nullptr : settings.m_vfsName.c_str();
    // NOMUTEX leaves the connection without a lock of its own, so two threads must not use one
    // backend at the same time.
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfs);
    // Owns the handle from here on, also when opening failed.
    std::unique_ptr<SqliteBackend> backend(new SqliteBackend(db));
    if (rc != SQLITE_OK) {
        // SQLite's own message then names its last attempt (opening read-only a file that
        // does not exist); the folder's permission is the cause worth naming.
        const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
        if (!std::filesystem::exists(path, ec) && access(where.c_str(), W_OK | X_OK) != 0) {
            return Failed(result, Failure::UNAVAILABLE,
                          fmt::format("its folder {} is not writable: {}", where.string(),
                                      std::error_code(errno, std::generic_category()).message()));
        }
        return Failed(result, Classify(rc), backend->ErrorText(rc));
    }
    // From here on result codes may carry extra detail in their upper bits, so comparisons with a
    // primary code must mask with 0xff first.
    sqlite3_extended_result_codes(db, 1);
    // Another connection's lock is waited for up to 1000 ms before a call gives up with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, 1000);
    // Until the file is known to be ours, closing must not fold its log into it: a file that
    // gets moved aside keeps its bytes and its side files as they were found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Reading only, until the file has passed: a database of something else is not changed.
    std::string check;
    // The argument 1 stops the check at the first problem. Damage can show in two ways, as an
    // error code or as a row of text other than "ok", so both are tested.
    rc = QueryText(db, "PRAGMA quick_check(1)", check);
    if (rc != SQLITE_OK) {
        return Failed(result, Classify(rc), backend->ErrorText(rc));
    }
    if (check != "ok") {
        return Failed(result, Failure::DAMAGED,
                      fmt::format("it failed its integrity check: {}", check));
    }
    bool empty = false;
    Failure failure = Failure::NONE;
    (void)backend->CheckLayout(empty, failure, error);
    // The verdict is in failure, not in the return code, which is why the latter is dropped above.
    if (failure != Failure::NONE) {
        return Failed(result, failure, error);
    }
    // SQLite may quietly open a write-protected file read-only although write access was asked
    // for. Testing this after the layout lets a bad file be reported as DAMAGED even when it is
    // also read-only.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Failed(result, Failure::UNAVAILABLE, "the file is read-only");
    }

    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) {
        return Failed(result, Classify(rc), backend->ErrorText(rc));
    }
    if (mode != "wal") {
        return Failed(
            result, Failure::UNAVAILABLE,
            fmt::format("it cannot keep a write-ahead log here (journal mode stays {})", mode));
    }
    // FULL syncs the log at each commit. NORMAL leaves syncing to checkpoints, so a power cut may
    // lose the latest commits but does not corrupt the database.
    rc = Exec(db, settings.m_syncEveryCommit ? "PRAGMA synchronous = FULL"
                                             : "PRAGMA synchronous = NORMAL");
    if (rc == SQLITE_OK) {
        rc = Exec(db, fmt::format("PRAGMA journal_size_limit = {}", WAL_SIZE_LIMIT).c_str());
    }
    if (rc != SQLITE_OK) {
        return Failed(result, Classify(rc), backend->ErrorText(rc));
    }
    if (empty) {
        rc = backend->CreateLayout(error);
        if (rc != SQLITE_OK) {
            return Failed(result, Classify(rc),
                          fmt::format("a new save cannot be written: {}", error));
        }
    }
    // Preparing resolves table names, so it must come after CreateLayout has made the tables of a
    // new save.
    rc = backend->PrepareStatements();
    if (rc == SQLITE_OK) {
        rc = backend->LoadValuesRc(result.m_values);
    }
    if (rc != SQLITE_OK) {
        return Failed(result, Classify(rc), backend->ErrorText(rc));
    }
    // The file has passed and is in use, so closing may fold the log into it again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.m_backend = std::move(backend);
    return result;
}

// Each error return also sets failure and error; on success failure stays as the caller set it, so
// callers pass in NONE.
int SqliteBackend::CheckLayout(bool& empty, Failure& failure, std::string& error) {
    int applicationId = 0;
    int version = 0;
    int objects = 0;
    int rc = QueryInt(_db, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) {
        rc = QueryInt(_db, "PRAGMA user_version", version);
    }
    if (rc == SQLITE_OK) {
        rc = QueryInt(_db, "SELECT count(*) FROM sqlite_schema", objects);
    }
    if (rc != SQLITE_OK) {
        failure = Classify(rc);
        error = ErrorText(rc);
        return rc;
    }
    // An empty file is a save that was never written (or one created just now).
    empty = applicationId == 0 && version == 0 && objects == 0;
    // All three numbers must be 0. A foreign database with id 0, version 0 and 3 tables is not
    // empty, and the id test below refuses it instead of letting tables be added to it.
    if (empty) {
        return SQLITE_OK;
    }
    if (applicationId != APPLICATION_ID) {
        failure = Failure::DAMAGED;
        error = "it is a database of some other program";
        return SQLITE_FORMAT;
    }
    if (version != SCHEMA_VERSION) {
        failure = Failure::DAMAGED;
        error = fmt::format("it has layout version {} and this build reads version {}", version,
                            SCHEMA_VERSION);
        return SQLITE_FORMAT;
    }
    // Our id and version but not our tables is damage as well.
    for (const char* probe :
         {"SELECT key, kind, value FROM kv LIMIT 0", "SELECT ns, key, data FROM blobs LIMIT 0"}) {
        sqlite3_stmt* statement = nullptr;
        // The probes are prepared and never stepped: preparing alone looks up the table and its
        // columns.
        rc = sqlite3_prepare_v2(_db, probe, -1, &statement, nullptr);
        sqlite3_finalize(statement);
        if (rc != SQLITE_OK) {
            // A missing table or column gives the general SQLITE_ERROR, which Classify would call
            // UNAVAILABLE; here it means a wrong layout.
            failure = (rc & 0xff) == SQLITE_ERROR ? Failure::DAMAGED : Classify(rc);
            error = fmt::format("its tables are not laid out as expected: {}", ErrorText(rc));
            return rc;
        }
    }
    return SQLITE_OK;
}

int SqliteBackend::CreateLayout(std::string& error) {
    // Tables, id and version are written in one transaction, so an interrupted creation leaves a
    // file that still counts as empty. The value column has no declared type, which keeps each
    // value in the type it was bound with: the text "12" stays text.
    const std::string create = fmt::format(R"sql(
        BEGIN IMMEDIATE;
        CREATE TABLE kv (
            key TEXT PRIMARY KEY NOT NULL,
            kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),
            value -- integer, real (NULL for a NaN float) or text, as kind says
        );
        CREATE TABLE blobs (
            ns TEXT NOT NULL,
            key BLOB NOT NULL,
            data BLOB NOT NULL,
            PRIMARY KEY (ns, key)
        );
        PRAGMA application_id = {};
        PRAGMA user_version = {};
        COMMIT;)sql",
                                           APPLICATION_ID, SCHEMA_VERSION);
    const int rc = Exec(_db, create.c_str());
    if (rc != SQLITE_OK) {
        error = ErrorText(rc); // before the rollback replaces the message
        // Autocommit is 0 only while a transaction is open. When BEGIN itself failed, or SQLite
        // already rolled back, there is nothing to undo.
        if (sqlite3_get_autocommit(_db) == 0) {
            Exec(_db, "ROLLBACK");
        }
    }
    return rc;
}

int SqliteBackend::PrepareStatements() {
    // The records of one namespace are read in byte order of their keys, the same order
    // MemoryBackend's map gives.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&_selectValues, "SELECT key, kind, value FROM kv"},
        {&_upsertValue,
         "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&_selectBlobs, "SELECT key, data FROM blobs WHERE ns = ?1 ORDER BY key"},
        {&_selectAllBlobs, "SELECT ns, key, data FROM blobs"},
        {&_upsertBlob, "INSERT INTO blobs (ns, key, data) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (ns, key) DO UPDATE SET data = excluded.data"},
    };
    for (const auto& [statement, sql] : statements) {
        const int rc =
            sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) {
            // Statements after the failed one stay null and the earlier ones are kept; the
            // destructor copes with both.
            return rc;
        }
    }
    return SQLITE_OK;
}

SqliteBackend::~SqliteBackend() {
    // Statements go first, because close_v2 keeps a connection alive until its last statement is
    // finalized.
    for (sqlite3_stmt* statement :
         {_selectValues, _upsertValue, _selectBlobs, _selectAllBlobs, _upsertBlob}) {
        sqlite3_finalize(statement);
    }
    // The last connection to close checkpoints the log into the file and removes it.
    sqlite3_close_v2(_db);
}

// Appends to out and may leave the rows read so far there when a later step fails.
int SqliteBackend::LoadValuesRc(std::vector<StoredValue>& out) {
    ResetOnExit reset{_selectValues};
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(_selectValues)) == SQLITE_ROW) {
        std::string key(ColumnText(_selectValues, 0));
        switch (sqlite3_column_int(_selectValues, 1)) {
        case KIND_INT: {
            // A number past 32 bits or text in an int row (an edited or damaged file) loads
            // as text, which no int reader takes for a number, instead of being cut to 32 bits.
            const std::int64_t value = sqlite3_column_int64(_selectValues, 2);
            // An int row holding 3000000000 is above 2147483647, so it loads as the text
            // "3000000000".
            if (sqlite3_column_type(_selectValues, 2) == SQLITE_INTEGER &&
                value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                out.emplace_back(std::move(key),
                                 KeyValueStore::Value(static_cast<std::int32_t>(value)));
            } else {
                out.emplace_back(std::move(key),
                                 KeyValueStore::Value(std::string(ColumnText(_selectValues, 2))));
            }
            break;
        }
        case KIND_FLOAT: {
            // The type is taken before the value is read as text or a number, since such a read
            // may convert it.
            const int type = sqlite3_column_type(_selectValues, 2);
            if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                out.emplace_back(std::move(key),
                                 KeyValueStore::Value(std::string(ColumnText(_selectValues, 2))));
                break;
            }
            const double stored = sqlite3_column_double(_selectValues, 2);
            constexpr double FLOAT_MAX = std::numeric_limits<float>::max();
            float value = std::numeric_limits<float>::quiet_NaN();
            // NULL is how WriteValue stores a NaN, so it loads as NaN. A stored 1e39 is beyond the
            // float range of about 3.4e38 and becomes infinity; a stored infinity takes the same
            // branch and comes back unchanged.
            if (type != SQLITE_NULL) {
                // Past the float range reads as an infinity (a plain cast is undefined there).
                value = stored > FLOAT_MAX    ? std::numeric_limits<float>::infinity()
                        : stored < -FLOAT_MAX ? -std::numeric_limits<float>::infinity()
                                              : static_cast<float>(stored);
            }
            out.emplace_back(std::move(key), KeyValueStore::Value(value));
            break;
        }
        default:
            out.emplace_back(std::move(key),
                             KeyValueStore::Value(std::string(ColumnText(_selectValues, 2))));
            break;
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SqliteBackend::LoadValues(std::vector<StoredValue>& out, std::string& error) {
    const int rc = LoadValuesRc(out);
    if (rc != SQLITE_OK) {
        error = ErrorText(rc);
        return false;
    }
    return true;
}

// Adds the row or overwrites kind and value together, so a key may change its type between
// commits. Runs inside the transaction Commit has begun.
int SqliteBackend::WriteValue(std::string_view key, const KeyValueStore::Value& value) {
    ResetOnExit reset{_upsertValue};
    BindText(_upsertValue, 1, key);
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(_upsertValue, 2, KIND_INT);
        sqlite3_bind_int(_upsertValue, 3, *integer);
    } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(_upsertValue, 2, KIND_FLOAT);
        // SQLite turns a NaN into NULL on its own; bind it so on purpose.
        if (std::isnan(*real)) {
            sqlite3_bind_null(_upsertValue, 3);
        } else {
            // Each float fits a double exactly, so narrowing it again in LoadValuesRc gives the
            // same float.
            sqlite3_bind_double(_upsertValue, 3, static_cast<double>(*real));
        }
    } else {
        sqlite3_bind_int(_upsertValue, 2, KIND_STRING);
        BindText(_upsertValue, 3, std::get<std::string>(value));
    }
    const int rc = sqlite3_step(_upsertValue);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqliteBackend::WriteBlob(std::string_view ns, const BlobView& blob) {
    ResetOnExit reset{_upsertBlob};
    BindText(_upsertBlob, 1, ns);
    // The key is bound as a blob to match its column: SQLite does not treat a text and a blob with
    // equal bytes as the same key.
    BindBlob(_upsertBlob, 2, blob.m_key.data(), blob.m_key.size());
    BindBlob(_upsertBlob, 3, blob.m_data.data(), blob.m_data.size());
    const int rc = sqlite3_step(_upsertBlob);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// All writes of one call succeed together or none does. Each value pointer must be non-null, and
// ns applies to the blobs alone.
bool SqliteBackend::Commit(std::span<const ValueWrite> values, std::string_view ns,
                           std::span<const BlobView> blobs, std::string& error) {
    // With nothing to write, no transaction is begun and no write lock is taken.
    if (values.empty() && blobs.empty()) {
        return true;
    }
    int rc = Exec(_db, "BEGIN IMMEDIATE");
    // rc carries the first failure through both loops: a failed BEGIN skips them entirely, and a
    // failed write skips the rest and the COMMIT.
    for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
        rc = WriteValue(it->first, *it->second);
    }
    for (auto it = blobs.begin(); rc == SQLITE_OK && it != blobs.end(); ++it) {
        rc = WriteBlob(ns, *it);
    }
    if (rc == SQLITE_OK) {
        rc = Exec(_db, "COMMIT");
    }
    if (rc != SQLITE_OK) {
        // The message is taken before the rollback, which would replace it. COMMIT can fail with
        // the transaction still open, so that case is rolled back too.
        error = ErrorText(rc);
        if (sqlite3_get_autocommit(_db) == 0) {
            Exec(_db, "ROLLBACK");
        }
        return false;
    }
    return true;
}

bool SqliteBackend::ReadBlobs(std::string_view ns, const KeyValueStore::BlobVisitor& visit,
                              std::string& error) {
    ResetOnExit reset{_selectBlobs};
    BindText(_selectBlobs, 1, ns);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(_selectBlobs)) == SQLITE_ROW) {
        // Key and data are valid only during the call, so the visitor must copy what it keeps. It
        // must not call ReadBlobs on this backend, as both calls would step the same cached
        // statement.
        visit(BlobView{ColumnBlobText(_selectBlobs, 0), ColumnBlob(_selectBlobs, 1)});
    }
    if (rc != SQLITE_DONE) {
        error = ErrorText(rc);
        return false;
    }
    return true;
}

// Copies values first, then the records of all namespaces. On failure the target may already hold
// part of the save; a repeated copy overwrites entries with the same key.
bool SqliteBackend::CopyInto(MemoryBackend& into, std::string& error) {
    std::vector<StoredValue> values;
    if (!LoadValues(values, error)) {
        return false;
    }
    for (auto& [key, value] : values) {
        into.PutValue(std::move(key), std::move(value));
    }
    ResetOnExit reset{_selectAllBlobs};
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(_selectAllBlobs)) == SQLITE_ROW) {
        into.PutBlob(ColumnText(_selectAllBlobs, 0), ColumnBlobText(_selectAllBlobs, 1),
                     ColumnBlob(_selectAllBlobs, 2));
    }
    if (rc != SQLITE_DONE) {
        error = ErrorText(rc);
        return false;
    }
    return true;
}

bool SqliteBackend::ReadSnapshot(const StoreSettings& settings, MemoryBackend& into,
                                 std::string& error) {
    const char* vfs = settings.m_vfsName.empty() ? nullptr : settings.m_vfsName.c_str();
    // Opens, checks and copies in one go; the connection closes when the lambda returns. Without
    // the CREATE flag a missing file is an error, not a new save.
    const auto attempt = [&](const std::string& name, int flags) {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &db, flags, vfs);
        std::unique_ptr<SqliteBackend> backend(new SqliteBackend(db));
        if (rc != SQLITE_OK) {
            error = backend->ErrorText(rc);
            return false;
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        bool empty = false;
        Failure failure = Failure::NONE;
        (void)backend->CheckLayout(empty, failure, error);
        // An empty file has no tables, so preparing the statements against it would fail.
        if (failure != Failure::NONE || empty) {
            return false;
        }
        const int prepared = backend->PrepareStatements();
        if (prepared != SQLITE_OK) {
            error = backend->ErrorText(prepared);
            return false;
        }
        return backend->CopyInto(into, error);
    };
    if (attempt(settings.m_path.string(), SQLITE_OPEN_READONLY)) {
        return true;
    }
    // A WAL save in a folder where its shared-memory index cannot be created (read-only, or
    // a full disk) only opens as an immutable file, which reads it exactly when no log with
    // frames in it is left beside it (an empty one, made by a failed attempt, holds nothing).
    std::error_code ec;
    const std::filesystem::path wal = SideFile(settings.m_path, "-wal");
    // Immutable mode skips the log, so reading past one with content would return an outdated
    // save. A size that cannot be read comes back as the largest value and also stops here.
    if (std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) != 0) {
        return false;
    }
    // Without the URI flag the whole "file:...?immutable=1" text could be taken as a plain file
    // name.
    return attempt(ImmutableUri(settings.m_path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

// Prefers the connection's own message, which names the detail, and falls back to the general text
// for rc when there is no handle or no recorded error. Call it before further work on the
// connection, which may replace that message.
std::string SqliteBackend::ErrorText(int rc) const {
    std::string text = (_db != nullptr && sqlite3_errcode(_db) != SQLITE_OK) ? sqlite3_errmsg(_db)
                                                                             : sqlite3_errstr(rc);
    // The system's error is only meant for the failures that come from the file itself; at
    // other times it can be left over from a harmless probe.
    const int primary = rc & 0xff;
    // A failed write such as SQLITE_IOERR_WRITE is 778, and 778 & 0xff gives 10, SQLITE_IOERR, so
    // the system's reason is added in brackets, as in "(Permission denied)" for a file that cannot
    // be opened.
    const bool fromFile = primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR ||
                          primary == SQLITE_FULL || primary == SQLITE_READONLY ||
                          primary == SQLITE_PERM;
    const int system = (_db != nullptr && fromFile) ? sqlite3_system_errno(_db) : 0;
    if (system != 0) {
        text += fmt::format(" ({})", std::error_code(system, std::generic_category()).message());
    }
    return text;
}

} // namespace engine
